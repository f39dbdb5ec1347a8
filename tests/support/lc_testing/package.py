"""A configuration package's items, read and rewritten in place."""

import re
import zipfile


def read_items(package):
    """{item name: bytes} of every item, in the package's order."""
    with zipfile.ZipFile(package) as z:
        return {name: z.read(name) for name in z.namelist()}


def write_items(package, items):
    with zipfile.ZipFile(package, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in items.items():
            z.writestr(name, data)


def rewrite_ini(package, edit):
    """Rewrites the package's INI text in place with edit(text) -> text."""
    items = read_items(package)
    items["config/cg.txt"] = edit(items["config/cg.txt"].decode("utf-8")).encode("utf-8")
    write_items(package, items)


def set_ini_value(package, key, value):
    """Rewrites one key of the package's INI (every line "key=...") in place."""
    rewrite_ini(package, lambda text: re.sub(rf"(?m)^{re.escape(key)}=.*$", f"{key}={value}", text))
