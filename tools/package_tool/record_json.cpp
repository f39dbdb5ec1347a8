#include "record_json.h"

#include <string>
#include <vector>

namespace {

// A list as JSON. A run of two or more entries equal to the defaults (sections that are
// absent or set nothing) becomes one summary object, so that a count of 100000 over a
// handful of sections prints a handful of objects.
template <typename Entry, typename ToJson>
Json::Value ListToJson(const std::vector<Entry>& list, const char* section, ToJson toJson) {
  Json::Value out(Json::arrayValue);
  const Entry defaults{};
  for (std::size_t i = 0; i < list.size();) {
    std::size_t end = i;
    while (end < list.size() && list[end] == defaults) ++end;
    if (end - i >= 2) {
      Json::Value run(Json::objectValue);
      run["defaultsFrom"] = section + std::to_string(i + 1);
      run["defaultsTo"] = section + std::to_string(end);
      run["count"] = static_cast<Json::UInt64>(end - i);
      run["entry"] = toJson(defaults);
      out.append(run);
      i = end;
    } else {
      out.append(toJson(list[i]));
      ++i;
    }
  }
  return out;
}

Json::Value LinkJson(const LinkEntry& l) {
  Json::Value v;
  v["url"] = l.url;
  v["x"] = l.x;
  v["y"] = l.y;
  v["width"] = l.width;
  v["height"] = l.height;
  v["type"] = l.type;
  return v;
}

Json::Value MenuJson(const MenuEntry& m) {
  Json::Value v;
  v["title"] = m.title;
  v["type"] = m.type;
  v["shortCut"] = m.shortCut;
  return v;
}

Json::Value PictureJson(const GamePicEntry& p) {
  Json::Value v;
  v["x"] = p.x;
  v["y"] = p.y;
  v["width"] = p.width;
  v["height"] = p.height;
  v["interval"] = p.interval;
  v["count"] = p.count;
  return v;
}

Json::Value ButtonJson(const GameButtonEntry& b) {
  Json::Value v;
  v["x"] = b.x;
  v["y"] = b.y;
  v["type"] = b.type;
  v["image"] = b.image;
  v["color"] = b.color;
  v["shortCut"] = b.shortCut;
  v["title"] = b.title;
  v["url"] = b.url;
  v["tips"] = b.tips;
  v["picWidth"] = b.picWidth;
  v["picHeight"] = b.picHeight;
  return v;
}

}  // namespace

Json::Value RecordToJson(const CGameConfig& c) {
  Json::Value global(Json::objectValue);
  global["gameheader"] = c.gameheader;
  global["top"] = c.top;
  global["left"] = c.left;
  global["right"] = c.right;
  global["bottom"] = c.bottom;
  global["topLeftImage"] = c.topLeftImage;
  global["topRightImage"] = c.topRightImage;
  global["bottomLeftImage"] = c.bottomLeftImage;
  global["bottomRight"] = c.bottomRight;
  global["topImage"] = c.topImage;
  global["leftImage"] = c.leftImage;
  global["logx"] = c.logx;
  global["logy"] = c.logy;
  global["titlex"] = c.titlex;
  global["titley"] = c.titley;
  global["titleWidth"] = c.titleWidth;
  global["titleHeight"] = c.titleHeight;
  global["htmlHeadHeight"] = c.htmlHeadHeight;
  global["title"] = c.title;
  global["firstUrl"] = c.firstUrl;
  global["notityTitle"] = c.notityTitle;
  global["notifyCloseTitle"] = c.notifyCloseTitle;
  global["clearFlashTitle"] = c.clearFlashTitle;
  global["clearFlashMsg"] = c.clearFlashMsg;
  global["versionUrl"] = c.versionUrl;
  global["exeUrl"] = c.exeUrl;
  global["port"] = c.port;
  global["server"] = c.server;
  global["version"] = c.version;
  global["closeMsg"] = c.closeMsg;
  global["titleColor"] = c.titleColor;
  global["loginCenterColor"] = c.loginCenterColor;
  global["minGameWidth"] = c.minGameWidth;
  global["minGameHeight"] = c.minGameHeight;
  global["urlplatform"] = c.urlplatform;
  global["platform"] = c.platform;
  global["gkey"] = c.gkey;
  global["skey"] = c.skey;
  global["sign"] = c.sign.empty() ? "" : "(set, not shown)";
  global["maxheader"] = c.maxheader;
  global["serverindexheader"] = c.serverindexheader;
  global["webgl"] = c.webgl == os::WebglChoice::On ? "on" : c.webgl == os::WebglChoice::Off ? "off" : "auto";
  Json::Value edges(Json::arrayValue);
  for (int e : c.edgeImages) edges.append(e);
  global["edgeImages"] = edges;

  const Json::Value links = ListToJson(c.links, "link", LinkJson);
  const Json::Value menus = ListToJson(c.menus, "menu", MenuJson);
  const Json::Value pictures = ListToJson(c.gamePics, "gamePic", PictureJson);
  const Json::Value buttons = ListToJson(c.gameButtons, "gamebutton", ButtonJson);

  Json::Value record(Json::objectValue);
  record["global"] = global;
  record["links"] = links;
  record["menus"] = menus;
  record["gamePics"] = pictures;
  record["gameButtons"] = buttons;
  return record;
}
