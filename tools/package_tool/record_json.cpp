#include "record_json.h"

#include <string>
#include <variant>
#include <vector>

#include "config/record_fields.h"

namespace {

// The record's fields by their names; the signing key only as whether it is set.
template <typename Record, std::size_t N>
Json::Value FieldsToJson(const Record& record, const RecordField<Record> (&fields)[N]) {
  Json::Value out(Json::objectValue);
  for (const RecordField<Record>& field : fields) {
    Json::Value& value = out[field.key];
    std::visit(FieldVisitor{
                   [&](int Record::*m) { value = record.*m; },
                   [&](os::Colour Record::*m) { value = record.*m; },
                   [&](std::string Record::*m) {
                     const std::string& text = record.*m;
                     value = field.use != FieldUse::Secret ? text : text.empty() ? "" : "(set, not shown)";
                   },
                   [&](WebglChoice Record::*m) { value = WebglChoiceName(record.*m); },
               },
               field.member);
  }
  return out;
}

// A list as JSON. A run of two or more entries equal to the defaults (sections that are
// absent or set nothing) becomes one summary object, so that a count of 100000 over a
// handful of sections prints a handful of objects.
template <typename Entry, std::size_t N>
Json::Value ListToJson(const std::vector<Entry>& list, const char* section, const RecordField<Entry> (&fields)[N]) {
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
      run["entry"] = FieldsToJson(defaults, fields);
      out.append(run);
      i = end;
    } else {
      out.append(FieldsToJson(list[i], fields));
      ++i;
    }
  }
  return out;
}

}  // namespace

Json::Value RecordToJson(const CGameConfig& c) {
  Json::Value global = FieldsToJson(static_cast<const GlobalRecord&>(c), kGlobalFields);
  Json::Value edges(Json::arrayValue);
  for (int e : c.edgeImages) edges.append(e);
  global["edgeImages"] = edges;

  Json::Value record(Json::objectValue);
  record["global"] = global;
  record["links"] = ListToJson(c.links, "link", kLinkFields);
  record["menus"] = ListToJson(c.menus, "menu", kMenuFields);
  record["gamePics"] = ListToJson(c.gamePics, "gamePic", kGamePicFields);
  record["gameButtons"] = ListToJson(c.gameButtons, "gamebutton", kGameButtonFields);
  return record;
}
