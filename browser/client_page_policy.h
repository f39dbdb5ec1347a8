// What the client's pages get beyond showing themselves: no second web window and no
// file saved (what the player clicked for, at a web address, goes to the desktop's
// default browser), no permission, one reload of a page whose web process ended (then
// its owner shows the failure), and the client's own page for a failed load.
#pragma once

#include <string>

#include "browser/retry_budget.h"
#include "os/page_policy.h"

class ClientPagePolicy : public os::PagePolicy {
 public:
  void OnNewWindow(const std::string& url, bool byClick) override;
  void OnDownload(const std::string& url, bool byClick, const std::string& what) override;
  bool AllowPermission(os::PagePermission permission) override;
  bool ReloadAfterProcessGone() override;
  std::string OnLoadFailed(const std::string& address, os::LoadFailure failure, const std::string& detail) override;

 private:
  RetryBudget m_reloads;
};
