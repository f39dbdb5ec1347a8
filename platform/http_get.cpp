#include "platform/http_get.h"

#include <filesystem>
#include <system_error>

#include "platform/fetch_session.h"
#include "platform/fetch_tool_path.h"

namespace {

// The agent is the program's own name: the executable's file name without extension.
const std::string& AgentName() {
  static const std::string name = [] {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.stem().string();
  }();
  return name;
}

const std::string& ToolPath() {
  static const std::string path = FetchToolPath();
  return path;
}

// Lives to the end of the process; the helper ends by itself once its input closes with
// the process.
CFetchSession& Session() {
  static CFetchSession* const pSession = new CFetchSession(ToolPath());
  return *pSession;
}

}  // namespace

bool StartNetwork() { return !ToolPath().empty(); }

void CHttpGet::Start(CFetchRequest request, Deliver deliver) {
  Cancel();
  request.m_strAgent = AgentName();
  m_nPending = Session().Start(request, [this, deliver = std::move(deliver)](const CFetchReply& reply) {
    m_nPending = 0;
    if (deliver) deliver(reply);
  });
}

void CHttpGet::Cancel() {
  if (m_nPending == 0) return;
  Session().Cancel(m_nPending);
  m_nPending = 0;
}
