// Placeholder passes that only read the source through; replaced by the real passes.
#include "preproc/passes.h"

namespace preproc {
namespace {
void readThrough(FrontEnd& front) {
  while (!atEndOfSourceFile(front.source)) readSourceLine(front.source);
  closeSourceFile(front.source);
}
}  // namespace

void runPass1(FrontEnd& front) { readThrough(front); }
void runPass2(FrontEnd& front) { readThrough(front); }
void runPass3(FrontEnd& front) { readThrough(front); }
void preparePass3(FrontEnd&) {}
void finishPass3(FrontEnd&) {}
void reportUnreferenced(FrontEnd&) {}
void releaseLabels(FrontEnd&) {}

}  // namespace preproc
