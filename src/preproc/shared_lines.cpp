/*
 * Carries out the directives common to the passes, calling runPass again for an included file.
 */
#include "preproc/line_classifier.h"
#include "preproc/passes.h"

namespace preproc {

bool handleSharedKind(FrontEnd& front, LineKind kind, void (*runPass)(FrontEnd&)) {
  SourceReader& source = front.source;
  switch (kind) {
    case LineKind::kInclude:
      includeFile(source, [&front, runPass] { runPass(front); });
      return true;
    case LineKind::kOptions:
      applyOptions(source);
      return true;
    case LineKind::kComment:
      // restIsBlank comes from classifying this line; with text after #COMMENT, nothing further is
      // skipped.
      if (source.restIsBlank) skipToKind(source, LineKind::kCommentEnd, kind);
      return true;
    default:
      return false;
  }
}

}  // namespace preproc
