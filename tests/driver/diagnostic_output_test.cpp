/*
 * Compares the complete text that the two formatters return for hand-built diagnostics: asGccLines
 * for compiler-style lines, asJsonLines for one JSON object a line. Both tests fill Diagnostic
 * values through make and add the related location by hand. Whole strings are compared, so a
 * change in field order, spacing or line ends fails a test.
 */
#include "driver/diagnostic_output.h"

#include <gtest/gtest.h>

namespace {

using platform::Diagnostic;
using platform::Location;
using platform::Severity;

Diagnostic make(Location at, Severity severity, std::string code, std::string message, std::string subject,
                std::string source = {}) {
  Diagnostic d;
  d.at = std::move(at);
  d.severity = severity;
  d.code = std::move(code);
  d.message = std::move(message);
  d.subject = std::move(subject);
  d.sourceLine = std::move(source);
  return d;
}

TEST(DiagnosticOutput, GccLinesForEveryShapeOfPosition) {
  Diagnostic duplicate = make({"rooms.inc", 12, 7}, Severity::Warning, "duplicate-label",
                              "[HALL] -- defined multiple times", "[Hall]");
  // A related location becomes a second line, a note, directly after its own diagnostic.
  duplicate.related = Location{"HOUSE.ZYN", 3, 1};
  duplicate.relatedMessage = "defined before here";
  const std::vector<Diagnostic> all = {
      duplicate,
      make({"HOUSE.ZYN", 0, 1}, Severity::Error, "read-error", "Error reading from HOUSE.ZYN", ""),
      make({}, Severity::Error, "no-standard-messages", "FATAL ERROR: no STD", ""),
      make({"HOUSE.ZYN", 4, 1}, Severity::Lint, "unknown-line", "no keyword matches", "WSET"),
  };
  EXPECT_EQ(
      "rooms.inc:12:7: warning: [HALL] -- defined multiple times [[Hall]]\n"
      "HOUSE.ZYN:3:1: note: defined before here\n"
      "HOUSE.ZYN: error: Error reading from HOUSE.ZYN\n"
      "zynforge: error: FATAL ERROR: no STD\n"
      "HOUSE.ZYN:4:1: warning: no keyword matches [WSET] [lint:unknown-line]\n",
      driver::asGccLines(all));
}

TEST(DiagnosticOutput, JsonLinesEscapeEverythingAndKeepTextReadable) {
  struct Case {
    std::string source;
    std::string json;
  };
  for (const Case& c : std::vector<Case>{
           {"plain", "\"plain\""},
           {"quote \" back \\ tab \t cr \r", "\"quote \\\" back \\\\ tab \\u0009 cr \\u000d\""},
           {"UTF-8 caf\xc3\xa9", "\"UTF-8 caf\xc3\xa9\""},
           {"code page caf\xe9!", "\"code page caf\\u00e9!\""},
           {"cut \xc3", "\"cut \\u00c3\""},
       }) {
    SCOPED_TRACE(c.source);
    Diagnostic d = make({"G.ZYN", 2, 3}, Severity::Lint, "non-ascii", "m", "", c.source);
    EXPECT_EQ(
        "{\"file\":\"G.ZYN\",\"line\":2,\"column\":3,\"severity\":\"lint\",\"code\":\"non-ascii\","
        "\"message\":\"m\",\"subject\":\"\",\"source\":" +
            c.json + "}\n",
        driver::asJsonLines({d}));
  }
  // The "related" object comes last and appears only when the location is set; the cases above
  // have no such key.
  Diagnostic related = make({"A", 1, 1}, Severity::Warning, "c", "m", "s");
  related.related = Location{"B", 2, 1};
  related.relatedMessage = "here";
  EXPECT_EQ(
      "{\"file\":\"A\",\"line\":1,\"column\":1,\"severity\":\"warning\",\"code\":\"c\",\"message\":\"m\","
      "\"subject\":\"s\",\"source\":\"\",\"related\":{\"file\":\"B\",\"line\":2,\"column\":1,\"message\":"
      "\"here\"}}\n",
      driver::asJsonLines({related}));
}

}  // namespace
