/*
 * Takes a package through the steps of start-up and gathers what goes wrong in one report.
 * CheckPackage stops at the first failing step with a fatal problem and the message boxes shown so
 * far. Only when every step succeeds does CChecker go on to the links, edge images and game
 * buttons of the parsed configuration, and what it finds there is added as warnings. The message
 * boxes are kept by os::offscreen, outside the report, so they are cleared before the first step.
 */
#include "package_check.h"

#include <memory>
#include <set>

#include "os/offscreen.h"
#include "os/picture.h"

namespace {

const char* Why(CGameConfig::ItemRead read) {
  switch (read) {
    case CGameConfig::ItemRead::Ok: return "readable";
    case CGameConfig::ItemRead::NotOpen: return "the package is not open";
    case CGameConfig::ItemRead::NotFound: return "missing";
    case CGameConfig::ItemRead::TooLarge: return "declares an absurd size";
    case CGameConfig::ItemRead::Corrupt: return "does not unzip (damaged data or bad CRC)";
  }
  // Reached only for a value that none of the cases names.
  return "unreadable";
}

class CChecker {
 public:
  // Keeps references only, so the configuration and the report must outlive the checker.
  CChecker(CGameConfig& config, PackageReport& report) : m_config(config), m_report(report) {}

  void Warn(const std::string& text) { m_report.problems.push_back({false, text}); }

  // A picture item, decoded quietly; none (with a warning) when it cannot be.
  std::unique_ptr<os::Picture> Picture(const std::string& item, const std::string& use) {
    // Reading and decoding are separate steps, so the warning tells a missing or damaged item from
    // one whose bytes are refused as a picture.
    std::vector<unsigned char> bytes;
    const CGameConfig::ItemRead read = m_config.ReadItem(item, CGameConfig::kMaxPictureBytes, bytes);
    if (read != CGameConfig::ItemRead::Ok) {
      Warn(item + " " + Why(read) + ": " + use);
      return nullptr;
    }
    std::unique_ptr<os::Picture> picture;
    std::string why;
    if (CGameConfig::DecodePicture(bytes, picture, &why) != CGameConfig::PictureDecode::Ok) {
      Warn(item + " is refused (" + why + "): " + use);
    }
    return picture;
  }

  void CheckLinks() {
    bool browser = false;
    for (std::size_t i = 0; i < m_config.links.size(); ++i) {
      const LinkEntry& link = m_config.links[i];
      // Picture names follow the position in the list, counted from 1: the third link needs
      // config/3_n.png, 3_d.png and 3_o.png.
      const std::string n = std::to_string(i + 1);
      if (link.type == 4) browser = true;
      // Only types 1 to 3 have button pictures to check. The result of Picture is dropped below
      // because the call is made for its warnings.
      if (link.type < 1 || link.type > 3) continue;
      for (const char* state : {"_n", "_d", "_o"}) {
        Picture("config/" + n + state + ".png",
                "the launcher stops creating its buttons at link" + n + " (type " + std::to_string(link.type) + ")");
      }
    }
    if (!browser) Warn("no link of type 4: the launcher has no browser for the login page");
  }

  // Whether a 1-based picture index names a picture; warns when it does not.
  bool PictureIndexOk(int index, const std::string& who) {
    // The lower bound is needed because 0 would pass the size test, and CheckRectangle subtracts 1
    // from the index.
    if (index >= 1 && static_cast<std::size_t>(index) <= m_config.gamePics.size()) return true;
    Warn(who + " names picture " + std::to_string(index) + ", outside the picture list (1.." +
         std::to_string(m_config.gamePics.size()) + ")");
    return false;
  }

  // The index must already have passed PictureIndexOk, as it is used here unchecked. `states` is
  // the number of pictures stacked in the rectangle: 1 for an edge, 3 for a button.
  void CheckRectangle(int index, int states, const std::string& who, const os::Picture* style) {
    const GamePicEntry& p = m_config.gamePics[static_cast<std::size_t>(index) - 1];
    const std::string name = "gamePic" + std::to_string(index) + " (" + who + ")";
    if (p.width <= 0 || p.height <= 0) {
      Warn(name + " has an empty size " + std::to_string(p.width) + "x" + std::to_string(p.height));
      return;
    }
    // Without a style picture there are no bounds to compare with, and Picture has already warned
    // about it.
    if (style == nullptr) return;
    // Three states at y 32, height 20 and interval 2 end at 32 + 60 + 4 = 96, which just fits a
    // picture 96 high. With one state the interval drops out. The sum is made in long long because
    // values from the package could overflow an int.
    const long long bottom =
        static_cast<long long>(p.y) + static_cast<long long>(states) * p.height + (states - 1LL) * p.interval;
    if (p.x < 0 || p.y < 0 || static_cast<long long>(p.x) + p.width > style->Width() || bottom > style->Height()) {
      Warn(name + " reaches outside config/style.png (" + std::to_string(style->Width()) + "x" +
           std::to_string(style->Height()) + ")");
    }
  }

  void CheckGameWindow() {
    auto style = Picture(CGameConfig::kStyleItem, "the game window gets no frame or buttons, the GM chat window none");
    Picture(CGameConfig::kLogoItem, "the game window stops before its layout and GM chat window");
    for (std::size_t i = 0; i < m_config.edgeImages.size(); ++i) {
      const std::string who = "edgeImage" + std::to_string(i + 1);
      if (PictureIndexOk(m_config.edgeImages[i], who)) CheckRectangle(m_config.edgeImages[i], 1, who, style.get());
    }
    std::set<int> types;
    const GameButtonEntry defaults{};
    for (std::size_t i = 0; i < m_config.gameButtons.size(); ++i) {
      const GameButtonEntry& b = m_config.gameButtons[i];
      const std::string who = "gamebutton" + std::to_string(i + 1);
      // Inserting before the run is skipped is enough, since all default entries share one type.
      types.insert(b.type);
      // A run of entries filled with defaults is one problem, not one per entry.
      std::size_t end = i;
      while (end < m_config.gameButtons.size() && m_config.gameButtons[end] == defaults) ++end;
      // `end` is one past the run counted from 0, which is also the number of its last entry
      // counted from 1: i 2 and end 7 mean gamebutton3 to gamebutton7, 5 entries. A single default
      // entry is checked like any other.
      if (end - i >= 2) {
        Warn(who + " to gamebutton" + std::to_string(end) + ": " + std::to_string(end - i) +
             " entries filled with defaults (no section or no settings): no picture, skipped by the game window");
        // The loop's own ++i then lands on the first entry after the run.
        i = end - 1;
        continue;
      }
      if (PictureIndexOk(b.image, who + " (skipped by the game window)")) CheckRectangle(b.image, 3, who, style.get());
    }
    if (m_config.gameButtons.empty()) {
      Warn("no gamebutton sections: the game window has no buttons and the GM chat window no close button");
    } else if (m_config.gameButtons.front().type != 5) {
      Warn("gamebutton1 is not of type 5: the GM chat window's close button (taken from it) does nothing");
    }
    if (types.count(5) == 0) Warn("no gamebutton of type 5: the game window has no close button");
  }

 private:
  CGameConfig& m_config;
  PackageReport& m_report;
};

}  // namespace

bool PackageReport::HasFatal() const {
  for (const PackageProblem& p : problems) {
    if (p.fatal) return true;
  }
  return false;
}

PackageReport CheckPackage(const std::string& path, CGameConfig& config) {
  PackageReport report;
  // Boxes left by an earlier check would otherwise appear in this report.
  os::offscreen::ClearMessageBoxes();
  // Ends the check at a failed step: records its name, copies the boxes shown so far and adds the
  // one fatal problem.
  auto stop = [&](const char* step, const std::string& why) {
    report.stoppedAt = step;
    for (const auto& box : os::offscreen::MessageBoxes()) report.messages.push_back({box.text, box.caption});
    report.problems.push_back({true, why});
    return report;
  };

  // Start-up's steps, in its order, with its own messages.
  if (!config.OpenPackage(path)) return stop("OpenPackage", "the package cannot be opened");
  if (!config.LoadIni(CGameConfig::kIniItem)) return stop("LoadIni", "config/cg.txt cannot be loaded");
  if (!config.Parse()) {
    // Set even though Parse failed, so that the caller still prints the record.
    report.parsed = true;
    return stop("Parse", "linkCount is below 1: start-up ends without a message");
  }
  report.parsed = true;
  // Loaded only to learn whether it can be; the picture is dropped on return.
  std::unique_ptr<os::Picture> mainPicture;
  if (!config.LoadBitmap(CGameConfig::kMainPictureItem, mainPicture)) {
    return stop("LoadBitmap", "config/main1.png cannot be loaded: start-up ends");
  }
  // Set before the remaining checks, whose warnings do not change the start-up result.
  report.startupOk = true;

  CChecker checker(config, report);
  checker.CheckLinks();
  checker.CheckGameWindow();
  return report;
}
