"""Rendering candidates the client is measured under (side_by_side.py --candidates): the
environment each one sets. The variables a user sets always win over the client's own
start-up choice, so setting them here overrides it; "chosen" sets nothing and shows
what the client picks by itself on this machine."""

CANDIDATES = {
    # The client's own choice.
    "chosen": {},
    # WebKit's defaults: the DMA-BUF renderer, compositing on, Skia painting on the GPU path.
    "webkit-defaults": {"WEBKIT_DISABLE_DMABUF_RENDERER": "0", "GAMECLIENT_HARDWARE_ACCELERATION": "default",
                        "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "0"},
    # The DMA-BUF renderer off: frames reach the UI process another way.
    "dmabuf-off": {"WEBKIT_DISABLE_DMABUF_RENDERER": "1", "GAMECLIENT_HARDWARE_ACCELERATION": "default",
                   "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "0"},
    # The DMA-BUF renderer with shared-memory buffers instead of GPU ones.
    "dmabuf-shm": {"WEBKIT_DISABLE_DMABUF_RENDERER": "0", "WEBKIT_DMABUF_RENDERER_FORCE_SHM": "1",
                   "GAMECLIENT_HARDWARE_ACCELERATION": "default", "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "0"},
    # Skia paints on the CPU (no GL for painting), DMA-BUF renderer off.
    "dmabuf-off+cpu-painting": {"WEBKIT_DISABLE_DMABUF_RENDERER": "1", "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "1",
                                "GAMECLIENT_HARDWARE_ACCELERATION": "default"},
    # WebKitSettings' hardware-acceleration policy NEVER: no accelerated compositing.
    "acceleration-never": {"WEBKIT_DISABLE_DMABUF_RENDERER": "1", "GAMECLIENT_HARDWARE_ACCELERATION": "never",
                           "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "0"},
    # Compositing mode off by WebKit's own variable, and CPU painting.
    "compositing-off+cpu-painting": {"WEBKIT_DISABLE_COMPOSITING_MODE": "1", "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "1",
                                     "WEBKIT_DISABLE_DMABUF_RENDERER": "1",
                                     "GAMECLIENT_HARDWARE_ACCELERATION": "default"},
    # The client's own choice, its views offering pages no WebGL (GAMECLIENT_WEBGL=off): 2D
    # engines fall back to their canvas renderer, a 3D page gets no context.
    "webgl-off": {"GAMECLIENT_WEBGL": "off"},
    # The same, with Skia painting the 2D canvas on the CPU instead of through GL.
    "webgl-off+cpu-painting": {"GAMECLIENT_WEBGL": "off", "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "1"},
    # The client's own choice with WebGL offered whatever the machine (GAMECLIENT_WEBGL=on):
    # what a 3D game's package (webgl=on) gets.
    "webgl-on": {"GAMECLIENT_WEBGL": "on"},
    # GTK's own GL off in the UI process as well.
    "gl-off": {"GDK_GL": "disable", "WEBKIT_DISABLE_DMABUF_RENDERER": "1", "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "1",
               "GAMECLIENT_HARDWARE_ACCELERATION": "never"},
}
