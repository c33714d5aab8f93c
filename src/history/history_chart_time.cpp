#include "history/history_chart_time.h"

#include <chrono>
#include <cstdio>

namespace kr4 {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

}  // namespace

std::optional<std::int64_t> ChartSeconds(const HistoryTime& time) {
  using namespace std::chrono;
  // std::chrono keeps a month and a day in a byte, so 257 would pass as 1: ranges first.
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31 || time.hour < 0 || time.hour > 23 ||
      time.minute < 0 || time.minute > 59 || time.second < 0 || time.second > 59) {
    return std::nullopt;
  }
  const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                            day{static_cast<unsigned>(time.day)}};
  if (!date.ok()) {  // the 31st of April, the 29th of February of 2023
    return std::nullopt;
  }
  const std::int64_t days = sys_days{date}.time_since_epoch().count();
  return days * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second;
}

std::string ChartTimeLabel(std::int64_t seconds, bool withSeconds) {
  using namespace std::chrono;
  // Whole days down, also before 1970, so the time of day is never negative.
  const std::int64_t days = seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
  const auto ofDay = static_cast<int>(seconds - days * kSecondsPerDay);
  const year_month_day date{sys_days{std::chrono::days{days}}};
  char part[32];
  std::snprintf(part, sizeof part, "%02d:%02d", ofDay / 3600, ofDay / 60 % 60);
  std::string label = part;
  if (withSeconds) {
    std::snprintf(part, sizeof part, ":%02d", ofDay % 60);
    label += part;
  }
  std::snprintf(part, sizeof part, "\n%02u.%02u.%02d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()) % 100);
  return label + part;
}

}  // namespace kr4
