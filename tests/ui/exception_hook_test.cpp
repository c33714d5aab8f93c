#include "platform/services/exception_hook.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "config/conversion_error.h"
#include "link/port_error.h"
#include "scripted_services.h"

namespace kr4::testing {
namespace {

TEST(ExceptionHook, EndsTheHandlerAndReportsOnlyWhatTheOperatorCanActOn) {
  struct Case {
    std::function<void()> fail;
    QStringList boxes;
    int beeps;
  };
  // ExchangeInterrupted is the one silent case. PortFault::kOther gives the general line alone,
  // although a port name is passed. The thrown int stands for exceptions not derived from
  // std::exception, which have no text to show.
  const Case cases[] = {
      {[] { throw ConversionError("abc"); }, {"Nieprawidłowa wartość liczbowa"}, 1},
      {[] { throw PortOpenError(PortFault::kOther, "COM9"); }, {"Port COM niedostępny"}, 1},
      {[] { throw PortOpenError(PortFault::kBusy, "COM9"); },
       {"Port COM niedostępny\nPort COM9 jest zajęty przez inny program."},
       1},
      {[] { throw PortOpenError(PortFault::kNoPermission, "/dev/ttyUSB0", "dialout"); },
       {"Port COM niedostępny\nBrak uprawnień do portu /dev/ttyUSB0. Użytkownik musi należeć do grupy "
        "dialout "
        "(zmiana działa po ponownym zalogowaniu do systemu)."},
       1},
      {[] { throw PortOpenError(PortFault::kGone, "/dev/ttyUSB0"); },
       {"Port COM niedostępny\nPort /dev/ttyUSB0 nie istnieje lub został odłączony."},
       1},
      {[] { throw PortError("closed"); }, {"Błąd portu COM: operację przerwano."}, 1},
      {[] { throw ExchangeInterrupted("port lost"); }, {}, 0},
      {[] { throw std::length_error("frame too long"); },
       {"Operację przerwano z powodu błędu programu: frame too long"},
       1},
      {[] { throw 7; }, {"Operację przerwano z powodu nieznanego błędu programu."}, 1},
  };
  for (const auto& c : cases) {
    // Services and hook are made anew for each case, so boxes and beeps do not add up.
    ScriptedServices services;
    ExceptionHook hook(services, nullptr);
    bool reachedEnd = false;
    hook.Run(nullptr, [&] {
      c.fail();
      reachedEnd = true;
    });
    // The rest of the handler must not run after the throw.
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(services.BoxTexts(), c.boxes);
    EXPECT_EQ(services.beeps, c.beeps);
  }
}

// A port failure goes the way the session gives it, once, and nothing else is shown.
TEST(ExceptionHook, APortFailureGoesTheSessionsWay) {
  ScriptedServices services;
  ExceptionHook hook(services, nullptr);
  int failures = 0;
  hook.OnPortFailure([&](PortFault) { ++failures; });
  hook.Run(nullptr, [] { throw PortError("write timed out"); });
  hook.Run(nullptr, [] { throw ExchangeInterrupted("port lost"); });
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(services.BoxTexts().isEmpty());
}

}  // namespace
}  // namespace kr4::testing
