#pragma once

#include <QStringList>
#include <vector>

#include "cli/command_options.h"
#include "cli/controller_job.h"
#include "cli/sites_file.h"

namespace kr4 {

// Runs the command on every site at once, each controller in a process of its own: the link's
// waits run the event loop of the thread they are on, so two controllers in one process would
// nest one's wait inside the other's; processes keep every controller's waits and timing its
// own, and one that fails, hangs on a dead adapter or crashes cannot stop the others.
// `childArguments` is the command line to repeat for each site (without its ports, sites and
// codes); the codes travel in the children's environment, never on their command lines.
std::vector<JobReport> RunBatch(const QString& program, const QStringList& childArguments,
                                const std::vector<Site>& sites, const QString& sitesFile,
                                const std::string& accessCode, const std::string& newCode);

}  // namespace kr4
