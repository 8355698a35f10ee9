// The device clock in UTC seconds since 1970, and a hand-set one for tests.
#pragma once

#include <chrono>
#include <cstdint>

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::int64_t nowUtcSeconds() const = 0;
};

class SystemWallClock : public WallClock {
  public:
    std::int64_t nowUtcSeconds() const override {
        using namespace std::chrono;
        // Whole seconds, the fraction dropped. The system clock can be changed by the user, so a
        // later call may return a smaller value.
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

// Time stands still here until set() or advance() moves it; both accept values that take it
// backwards.
class ManualWallClock : public WallClock {
  public:
    explicit ManualWallClock(std::int64_t start = 1'767'225'600) : now_(start) {}  // 2026-01-01 00:00 UTC
    std::int64_t nowUtcSeconds() const override { return now_; }
    void set(std::int64_t utcSeconds) { now_ = utcSeconds; }
    void advance(std::int64_t seconds) { now_ += seconds; }

  private:
    std::int64_t now_;
};
