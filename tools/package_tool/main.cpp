// package_tool: the operator's check of a game client configuration package.
//   package_tool check PATH    report what start-up would say about the package at PATH,
//                              print its parsed record as JSON, list every problem
//   package_tool --help
// Exit status: 0 when start-up would succeed (warnings may remain), 1 when it would
// fail, 2 on wrong usage. The client's own start-up lines appear on standard error.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <json/json.h>

#include "package_check.h"
#include "record_json.h"

namespace {

void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: package_tool check PATH\n"
               "       package_tool --help\n"
               "\n"
               "check PATH  opens the configuration package at PATH (a config.zip) as the client's\n"
               "            start-up would, then prints a JSON report on standard output: the start-up\n"
               "            result and its message boxes, the parsed record and lists, and every\n"
               "            problem a window would meet later (missing or undecodable pictures,\n"
               "            picture indices outside the picture list, rectangles outside style.png).\n"
               "            Problems are also listed on standard error, marked FATAL (start-up\n"
               "            fails) or warning. The signing key is never printed.\n"
               "\n"
               "exit status: 0 start-up would succeed, 1 start-up would fail, 2 wrong usage\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "--help" || command == "-h" || command == "help") {
    Usage(stdout);
    return 0;
  }
  if (command != "check" || argc != 3) {
    Usage(stderr);
    return 2;
  }
  const std::string path = argv[2];

  CGameConfig config;
  const PackageReport report = CheckPackage(path, config);

  Json::Value out(Json::objectValue);
  out["package"] = path;
  Json::Value startup(Json::objectValue);
  startup["ok"] = report.startupOk;
  startup["stoppedAt"] = report.stoppedAt;
  Json::Value messages(Json::arrayValue);
  for (const ShownMessage& m : report.messages) {
    Json::Value v;
    v["caption"] = m.caption;
    v["text"] = m.text;
    messages.append(v);
  }
  startup["messages"] = messages;
  out["startup"] = startup;
  if (report.parsed) out["record"] = RecordToJson(config);
  Json::Value problems(Json::arrayValue);
  for (const PackageProblem& p : report.problems) {
    Json::Value v;
    v["severity"] = p.fatal ? "fatal" : "warning";
    v["text"] = p.text;
    problems.append(v);
  }
  out["problems"] = problems;

  Json::StreamWriterBuilder writer;
  writer["indentation"] = "  ";
  writer["emitUTF8"] = true;
  std::cout << Json::writeString(writer, out) << std::endl;

  for (const ShownMessage& m : report.messages) std::cerr << "message box [" << m.caption << "] " << m.text << "\n";
  for (const PackageProblem& p : report.problems) std::cerr << (p.fatal ? "FATAL: " : "warning: ") << p.text << "\n";
  if (report.problems.empty()) std::cerr << "no problems\n";
  return report.HasFatal() ? 1 : 0;
}
