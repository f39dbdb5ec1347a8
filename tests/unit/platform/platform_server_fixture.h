// Fixture: one loopback web platform per test suite, with the canned /test/ replies on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/http_get_text.h"
#include "platform/platform_fields.h"
#include "web_platform_process.h"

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
