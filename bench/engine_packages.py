"""The game engines the engine benchmark's pages load: exact versions from the npm
registry, installed at bench time into a cache folder (never vendored, never part of the
build or of the tests). A cache that already holds those versions is used as it is."""

import json
import os
import subprocess
import sys

# The engines' npm names and the versions the pages are written for.
ENGINES = {"pixi.js": "8.23.0", "phaser": "4.3.0", "three": "0.187.0"}


def installed_version(modules, name):
    try:
        with open(os.path.join(modules, name, "package.json")) as f:
            return json.load(f).get("version")
    except (OSError, ValueError):
        return None


def install(cache):
    """The node_modules folder of `cache` holding ENGINES, installed with npm when a
    version is missing or differs. Exits with a message when npm cannot install them."""
    modules = os.path.join(cache, "node_modules")
    if all(installed_version(modules, name) == version for name, version in ENGINES.items()):
        return modules
    # All of them at once: npm removes packages its package.json does not name.
    wanted = [f"{name}@{version}" for name, version in ENGINES.items()]
    os.makedirs(cache, exist_ok=True)
    print(f"bench: installing {' '.join(wanted)} into {cache}", flush=True)
    argv = ["npm", "install", "--prefix", cache, "--cache", os.path.join(cache, "npm"), "--save-exact",
            "--no-audit", "--no-fund", "--ignore-scripts", "--loglevel=error"] + wanted
    try:
        subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"bench: npm could not install the engines ({error})")
    missing = [name for name, version in ENGINES.items() if installed_version(modules, name) != version]
    if missing:
        sys.exit(f"bench: npm left {', '.join(missing)} at another version than {ENGINES}")
    return modules
