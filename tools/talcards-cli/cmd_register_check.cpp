/*
 * Prints the stored register's findings one per line, sends the summary to info even when there
 * are none, and derives the exit status from the findings alone.
 */
#include "tools/talcards-cli/cmd_register_check.h"

#include "registers/register_check.h"
#include "tools/talcards-cli/cli_options.h"

namespace cli {

int RunCheckRegister(core::MainData& main, std::ostream& out, core::InfoSink& info) {
  const registers::RegisterCheck check = registers::CheckStoredRegister(main.Dm(), main.VD_HEAD);
  for (const std::string& line : check.findings) out << line << '\n';
  info.AddInfoLine(registers::CheckSummary(check));
  return check.findings.empty() ? kExitOk : kExitFindings;
}

}  // namespace cli
