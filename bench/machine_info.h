#pragma once

#include <QString>

namespace kr4::bench {

// "AMD EPYC, 2 cores, Linux 6.1.0; 2024-05-01 10:00 UTC": what the figures were taken on.
QString MachineLine();

}  // namespace kr4::bench
