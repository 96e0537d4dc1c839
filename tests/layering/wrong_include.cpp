// A file of the commands layer that includes the screen view, a layer above it: with the include root of
// the commands layer alone, it must fail to compile (the test layering.build.refused).
#include "view/screen_view.h"
