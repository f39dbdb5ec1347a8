// How often a failed page is reloaded on its own before the failure is shown: one
// reload, then none until kWindowSeconds have passed since it.
#pragma once

class RetryBudget {
 public:
  static constexpr double kWindowSeconds = 60;

  // Whether a retry may be made at `nowSeconds` (a monotonic clock); taking it spends it.
  bool Take(double nowSeconds) {
    if (m_spent && nowSeconds - m_lastRetry < kWindowSeconds) return false;
    m_spent = true;
    m_lastRetry = nowSeconds;
    return true;
  }

 private:
  bool m_spent = false;
  double m_lastRetry = 0;
};
