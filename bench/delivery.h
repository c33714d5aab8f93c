#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

namespace kr4::bench {

// A USB serial adapter as kr4-sim's --chunk and --latency give it.
struct AdapterTimer {
  int groupSize = 0;
  int latencyMs = 0;
};

// How kr4-sim hands its answers over in one set of the table's columns: always at the wire
// speed, and either each byte as it has crossed the line or through an adapter.
struct Delivery {
  QString key;    // how kr4-bench --delivery names it
  QString title;  // the heading of its columns
  std::optional<AdapterTimer> adapter;

  QStringList SimulatorOptions() const;
  // The least time the adapter adds to an operation: after the last byte of each answer burst
  // (answers sent back to back, between two requests) its last group still waits for the
  // latency timer, unless that group is full. Zero without an adapter.
  double AdapterSeconds(const std::vector<std::size_t>& answerBursts) const;
};

// The byte-paced line, then a typical USB adapter (62-byte groups, 16 ms latency).
std::vector<Delivery> Deliveries();
std::optional<Delivery> DeliveryNamed(const QString& key);

}  // namespace kr4::bench
