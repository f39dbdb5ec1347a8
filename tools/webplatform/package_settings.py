"""Settings of the loopback web platform, read from a configuration package.

The package is the client's config.zip; its config/cg.txt is an INI file made on
Chinese Windows systems: UTF-8 (possibly with a signature) or else GB18030.
"""

import dataclasses
import zipfile

INI_ITEM = "config/cg.txt"
KEYS = ("urlplatform", "sign", "gameheader", "serverindexheader", "maxheader")


@dataclasses.dataclass
class Settings:
    # The demo package's values.
    urlplatform: str = "http://127.0.0.1:18080/api/platform"
    sign: str = "demo-signing-key"
    gameheader: str = "/game/play?"
    serverindexheader: str = "server="
    maxheader: str = "/game/"

    def __repr__(self):
        # The signing key is never printed.
        shown = {k: getattr(self, k) for k in KEYS if k != "sign"}
        return f"Settings({shown}, sign=<hidden>)"


def decode_ini(raw):
    """Text of the INI file: the UTF-8 signature dropped, GB18030 when not UTF-8."""
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("gb18030", errors="replace")


def read_section(text, wanted):
    """Keys of the first INI section named `wanted`; names compare without ASCII case."""
    values = {}
    section = None
    for line in text.splitlines():
        line = line.strip()
        if not line or line[0] in ";#":
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1].strip().lower()
            continue
        if section == wanted.lower() and "=" in line:
            key, value = line.split("=", 1)
            values.setdefault(key.strip().lower(), value.strip())
    return values


def load_package(path):
    """Settings from the package at `path`: the `global` keys it has, defaults otherwise."""
    with zipfile.ZipFile(path) as archive:
        raw = archive.read(INI_ITEM)
    found = read_section(decode_ini(raw), "global")
    settings = Settings()
    for key in KEYS:
        if key in found:
            setattr(settings, key, found[key])
    return settings
