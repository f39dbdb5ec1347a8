// Fixture: one loopback web platform per test suite, with the canned /test/ replies on.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "os/application.h"
#include "platform/http_get.h"
#include "platform/platform_fields.h"
#include "platform/platform_requests.h"
#include "web_platform_process.h"

// Runs the GUI thread's tasks until pred holds, within a bound far past any need.
template <typename Pred>
bool PumpUntil(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!pred() && std::chrono::steady_clock::now() < deadline) {
    os::ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return pred();
}

// A GET run to its end: the GUI thread's events are processed until its reply is
// delivered.
inline CFetchReply GetNow(const CFetchRequest& request) {
  CHttpGet get;
  std::optional<CFetchReply> got;
  get.Start(request, [&got](const CFetchReply& reply) { got = reply; });
  if (!PumpUntil([&got] { return got.has_value(); })) {
    ADD_FAILURE() << "no reply to " << request.m_strUrl << " within a minute";
    return {};
  }
  return *got;
}

inline CFetchReply GetNow(const std::string& url, const char* szFailureText) {
  CFetchRequest request;
  request.m_strUrl = url;
  request.m_strFailureText = szFailureText;
  return GetNow(request);
}

// A platform request run to its end: the field's text, or none; pFailure receives the
// reply's failure.
inline std::optional<std::string> RequestNow(const CFetchRequest& request, std::string* pFailure = nullptr) {
  const CFetchReply reply = GetNow(request);
  if (pFailure != nullptr) *pFailure = reply.m_strFailure;
  return FieldOf(reply);
}

class PlatformServerTest : public ::testing::Test {
 protected:
  // A signing key with non-ASCII text: both sides must digest the same UTF-8 bytes.
  static constexpr const char* kSignKey = "测试密钥-k9";

  static void SetUpTestSuite() {
    StartNetwork();
    s_pServer = std::make_unique<CWebPlatformProcess>();
    if (!s_pServer->Start({"--test-routes", "--sign", kSignKey})) {
      s_error = s_pServer->Error();
      s_pServer.reset();
    }
  }
  static void TearDownTestSuite() { s_pServer.reset(); }

  void SetUp() override { ASSERT_TRUE(s_pServer) << "web platform did not start: " << s_error; }

  static std::string Base() { return s_pServer->Base(); }

  // Fields that the platform accepts: its own interface path and signing key.
  static PlatformFields DemoFields() {
    return {Base() + "/api/platform", "demo", "g7", "s12", kSignKey};
  }

  static inline std::unique_ptr<CWebPlatformProcess> s_pServer;
  static inline std::string s_error;
};
