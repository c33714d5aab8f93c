#include "delivery.h"

#include <algorithm>

#include "wire_traffic.h"

namespace kr4::bench {

namespace {

// Bytes that cross the line at 4800 baud, 8N1, in a thousand milliseconds.
constexpr int kBytesPerThousandMs = 480;

}  // namespace

QStringList Delivery::SimulatorOptions() const {
  QStringList options{QStringLiteral("--pace")};
  if (adapter) {
    options << QStringLiteral("--chunk") << QString::number(adapter->groupSize) << QStringLiteral("--latency")
            << QString::number(adapter->latencyMs);
  }
  return options;
}

double Delivery::AdapterSeconds(const std::vector<std::size_t>& answerBursts) const {
  if (!adapter) {
    return 0;
  }
  // A group takes the bytes that cross the line within the latency of its first one, that one
  // included, unless it is full before.
  const std::size_t byTimer = static_cast<std::size_t>(adapter->latencyMs * kBytesPerThousandMs / 1000) + 1;
  const std::size_t groupBytes = std::min(byTimer, static_cast<std::size_t>(adapter->groupSize));
  double seconds = 0;
  for (const std::size_t burst : answerBursts) {
    const std::size_t lastGroup = burst % groupBytes == 0 ? groupBytes : burst % groupBytes;
    if (lastGroup < static_cast<std::size_t>(adapter->groupSize)) {
      seconds += adapter->latencyMs / 1000.0 - WireSeconds(lastGroup - 1);
    }
  }
  return seconds;
}

std::vector<Delivery> Deliveries() {
  return {
      Delivery{.key = QStringLiteral("byte-paced"),
               .title = QStringLiteral("Byte-paced"),
               .adapter = std::nullopt},
      Delivery{.key = QStringLiteral("usb-adapter"),
               .title = QStringLiteral("USB adapter"),
               .adapter = AdapterTimer{.groupSize = 62, .latencyMs = 16}},
  };
}

std::optional<Delivery> DeliveryNamed(const QString& key) {
  for (const Delivery& delivery : Deliveries()) {
    if (delivery.key == key) {
      return delivery;
    }
  }
  return std::nullopt;
}

}  // namespace kr4::bench
