#pragma once

#include <QStringList>
#include <chrono>
#include <vector>

#include "cli/command_options.h"
#include "cli/controller_job.h"
#include "cli/sites_file.h"

namespace kr4 {

// How a batch runs its command over the sites.
struct BatchInput {
  QString program;             // kr4ctl itself
  QStringList childArguments;  // the command line to repeat for each site, without ports, sites and codes
  std::vector<Site> sites;
  QString sitesFile;
  std::string accessCode;
  std::string newCode;
  Command command = Command::kStatus;
  bool dryRun = false;
  int jobs = kDefaultJobs;  // controllers worked at once
};

// Runs the command on every site, each controller in a process of its own: the link's waits
// run the event loop of the thread they are on, so two controllers in one process would nest
// one's wait inside the other's; processes keep every controller's waits and timing its own,
// and one that fails, hangs on a dead adapter or crashes cannot stop the others. At most
// `jobs` run at once; a child that outlives its command's longest possible time is stopped
// and reported. Ctrl-C or SIGTERM is passed on to the children running, which stop between
// two exchanges and report how far they got; those not started yet are reported as such.
// The codes travel in the children's environment, never on their command lines. A report per
// site, in the sites' order.
std::vector<JobReport> RunBatch(const BatchInput& input);

}  // namespace kr4
