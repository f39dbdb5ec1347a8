#include "record_json.h"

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
  Json::Value edges(Json::arrayValue);
  for (int e : c.edgeImages) edges.append(e);
  global["edgeImages"] = edges;

  Json::Value links(Json::arrayValue);
  for (const LinkEntry& l : c.links) {
    Json::Value v;
    v["url"] = l.url;
    v["x"] = l.x;
    v["y"] = l.y;
    v["width"] = l.width;
    v["height"] = l.height;
    v["type"] = l.type;
    links.append(v);
  }
  Json::Value menus(Json::arrayValue);
  for (const MenuEntry& m : c.menus) {
    Json::Value v;
    v["title"] = m.title;
    v["type"] = m.type;
    v["shortCut"] = m.shortCut;
    menus.append(v);
  }
  Json::Value pictures(Json::arrayValue);
  for (const GamePicEntry& p : c.gamePics) {
    Json::Value v;
    v["x"] = p.x;
    v["y"] = p.y;
    v["width"] = p.width;
    v["height"] = p.height;
    v["interval"] = p.interval;
    v["count"] = p.count;
    pictures.append(v);
  }
  Json::Value buttons(Json::arrayValue);
  for (const GameButtonEntry& b : c.gameButtons) {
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
    buttons.append(v);
  }

  Json::Value record(Json::objectValue);
  record["global"] = global;
  record["links"] = links;
  record["menus"] = menus;
  record["gamePics"] = pictures;
  record["gameButtons"] = buttons;
  return record;
}
