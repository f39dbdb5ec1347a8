// Test fixture helper: runs the project's loopback web platform in a child process (the
// end-to-end tests' ChildProcess, read against deadlines).
#pragma once

#include "e2e/child_process.h"

#include <string>
#include <string_view>
#include <vector>

class CWebPlatformProcess {
 public:
  CWebPlatformProcess() = default;
  ~CWebPlatformProcess();
  CWebPlatformProcess(const CWebPlatformProcess&) = delete;
  CWebPlatformProcess& operator=(const CWebPlatformProcess&) = delete;

  // Starts it on free ports with the extra arguments and waits until it reports that it
  // serves. False (with the reason in Error()) when it does not.
  bool Start(const std::vector<std::string>& extraArgs);
  // Stops it with SIGTERM (SIGKILL if it lingers) and reaps it.
  void Stop();

  int Port() const { return m_nPort; }
  // "http://127.0.0.1:<port>"
  std::string Base() const;
  const std::string& Output() const { return m_strOutput; }
  const std::string& Error() const { return m_strError; }

 private:
  e2e::ChildProcess m_process;
  int m_nPort = 0;
  std::string m_strOutput;
  std::string m_strError;
};

// Lowercase hex of the bytes, for the canned-reply addresses.
std::string HexOf(std::string_view bytes);

// Address of a canned reply of the platform's /test/ routes; the client may append to it.
std::string CannedReplyUrl(const std::string& base, int nStatus, std::string_view body);
std::string CannedRedirectUrl(const std::string& base, const std::string& location);
// N redirects in a row on the same server, then 200 with the body.
std::string CannedHopsUrl(const std::string& base, int nHops, std::string_view body);

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int ClosedLoopbackPort();

// A socket on 127.0.0.1 that accepts connections (the kernel completes them) and never
// answers; closed on destruction.
class CSilentListener {
 public:
  CSilentListener();
  ~CSilentListener();
  CSilentListener(const CSilentListener&) = delete;
  CSilentListener& operator=(const CSilentListener&) = delete;
  int Port() const { return m_nPort; }
  // Whether a connection has reached it (completed by the kernel, not yet accepted).
  bool HasPendingConnection() const;

 private:
  int m_nFd = -1;
  int m_nPort = 0;
};
