/*
 * Builds the failure page as one string. LoadFailureText picks the reason, and EscapeHtml makes
 * the address fit for both places it appears in. The retry link is added last, if the address
 * qualifies.
 */
#include "browser/load_failure_page.h"

#include "os/open_uri.h"

namespace {

// Quotes are replaced as well as angle brackets because the result also goes inside the href
// attribute; a?x=1&y=2 becomes a?x=1&amp;y=2, which the browser reads back as the original
// address.
std::string EscapeHtml(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

const char* LoadFailureText(os::LoadFailure failure) {
  switch (failure) {
    case os::LoadFailure::Refused: return "无法连接到服务器，服务器可能暂时关闭。";
    case os::LoadFailure::NotFound: return "找不到服务器，请检查网络连接。";
    case os::LoadFailure::TimedOut: return "连接服务器超时，请稍后再试。";
    case os::LoadFailure::Certificate: return "服务器的安全证书无效，已停止连接。";
    case os::LoadFailure::Other: break;
  }
  // Reached by Other and by any value outside the enumeration, so the result is never null.
  return "页面无法打开，请检查网络连接。";
}

std::string LoadFailurePage(const std::string& address, os::LoadFailure failure) {
  const std::string shown = EscapeHtml(address);
  std::string html =
      "<!doctype html><html><head><meta charset=\"utf-8\"><title>页面加载失败</title><style>"
      "html,body{margin:0;background:#fff;color:#222;font:16px sans-serif}"
      "#box{position:absolute;left:40px;top:40px;right:40px}"
      "h1{font-size:22px;margin:0 0 16px}#address{color:#666;word-break:break-all;margin:12px 0 24px}"
      "#retry{display:inline-block;padding:12px 32px;background:#52070b;color:#fff;text-decoration:none}"
      "</style></head><body><div id=\"box\"><h1>页面加载失败</h1><p id=\"reason\">";
  html += LoadFailureText(failure);
  html += "</p><p id=\"address\">" + shown + "</p>";
  // The test takes the raw address; the link carries the escaped one.
  if (os::IsWebAddress(address)) html += "<a id=\"retry\" href=\"" + shown + "\">重新加载</a>";
  html += "</div></body></html>";
  return html;
}
