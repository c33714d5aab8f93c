#pragma once

#include <QString>

#include "wire_traffic.h"

namespace kr4::bench {

// The frames each operation needs, whoever runs it: the window or the floor client.
WireTraffic LoginTraffic();
WireTraffic ConfigurationReadTraffic();
WireTraffic ConfigurationWriteTraffic();
// The write and the read that checks it.
WireTraffic ConfigurationWriteWithReadBackTraffic();
// A command's whole run: the login, its work and the logout at the end. The write reads the
// configuration first and reads it back after.
WireTraffic CommandReadTraffic();
WireTraffic CommandWriteTraffic();
WireTraffic HistoryDownloadTraffic(int entries);
WireTraffic FirmwareUpdateTraffic(int blocks);

// Throws BenchFailure, naming both, when the operation moved other frames than it needs.
void ExpectFrames(const QString& operation, const WireTraffic& moved, const WireTraffic& needed);

}  // namespace kr4::bench
