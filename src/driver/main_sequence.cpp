#include "driver/main_sequence.h"

#include <string>
#include <string_view>

#include "driver/diagnostic_output.h"
#include "platform/dos_files.h"
#include "platform/output_file.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
#include "preproc/label_list.h"

namespace driver {
namespace {

// The game's name for the closing line: as the second stage knows it, else from the source file's name.
std::string closingName(const Compilation& c) {
  if (!c.names.gameName.empty()) return c.names.gameName;
  std::string_view source = c.front.settings.sourceFileName;
  source.remove_prefix(platform::lastComponentStart(source));
  source = source.substr(0, source.find('.'));
  return source.empty() ? std::string("zynforge") : std::string(source);
}

std::string closingLine(const Compilation& c, int code) {
  std::string line = closingName(c) + ": ";
  if (code == 0 && c.gameWritten) {
    return line + "game written (" +
           countedWords(c.diagnostics.count(platform::Severity::Warning) +
                            c.diagnostics.count(platform::Severity::Lint),
                        c.diagnostics.droppedCommands) +
           ")\n";
  }
  const auto& all = c.diagnostics.diagnostics();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->severity == platform::Severity::Error) return line + "stopped: " + it->message + "\n";
  }
  return line + "stopped: abandoned\n";
}

// After the compile, whatever its end: the list of labels, the diagnostics on standard error and the
// closing line of --quiet.
void writeOwnOutputs(Compilation& c, int& code) {
  if (!c.options.labelsFile.empty() && c.front.labelsListed) {
    try {
      platform::OutputFile file(c.options.labelsFile);
      file.write(preproc::labelsAsTsv(c.front.definedLabels));
      file.close();
    } catch (const platform::IoFailure& failure) {
      c.ownErrors += platform::describeIoFailure(failure) + "\n";
      if (code == 0) code = platform::kIoFailureExitCode;
    }
  }
  if (c.options.format == DiagnosticsFormat::Gcc) c.ownErrors += asGccLines(c.diagnostics.diagnostics());
  if (c.options.format == DiagnosticsFormat::Json) c.ownErrors += asJsonLines(c.diagnostics.diagnostics());
  if (c.options.quiet && (code != 0 || c.gameWritten)) c.ownOutput += closingLine(c, code);
}

// --help, --version and a refused option are answered before anything else, without the banner.
bool answerWithoutCompiling(Compilation& c, int& code) {
  if (!c.options.refused.empty()) {
    c.ownErrors += "zynforge: unknown option '" + c.options.refused + "'\n";
    c.ownErrors += usageText();
    code = 1;
    return true;
  }
  if (c.options.help) {
    c.ownOutput += usageText();
  } else if (c.options.version) {
    c.ownOutput += versionLine() + "\n";
  } else {
    return false;
  }
  code = 0;
  return true;
}

void reportIoFailure(platform::Console& console, const platform::IoFailure& failure) {
  if (!console.atLineStart()) console.write("\n");
  console.write(platform::describeIoFailure(failure));
  console.write("\n");
  console.flush();
}

}  // namespace

int runCompiler(Compilation& compilation, std::size_t first, std::size_t end) {
  int code = 0;
  if (first == 0 && answerWithoutCompiling(compilation, code)) return code;
  compilation.diagnostics.lintEnabled = compilation.options.lint;
  bool stopped = true;
  try {
    runSteps(compilation, first, end);
    stopped = false;
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  } catch (const platform::IoFailure& failure) {
    code = platform::kIoFailureExitCode;
    platform::logWithoutPosition(compilation.console, "io-error", platform::describeIoFailure(failure));
    try {
      reportIoFailure(compilation.console, failure);
    } catch (const platform::IoFailure&) {
      // The console itself failed; main reports on standard error.
    }
  }
  // A stop leaves no file of an unfinished game. After steps that ran to their end the staged files stay
  // open for the steps after them (the final writer commits them; the Compilation discards the rest).
  if (stopped) {
    compilation.front.files.staged.discardAll();
    compilation.staged.discardAll();
  }
  if (stopped || end == kCompileSteps.size()) writeOwnOutputs(compilation, code);
  return code;
}

}  // namespace driver
