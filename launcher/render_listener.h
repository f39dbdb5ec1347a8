// Something that can be asked to draw itself again at once.
#pragma once

class IRenderListener {
 public:
  virtual ~IRenderListener() = default;
  virtual void RequestRender() = 0;
};
