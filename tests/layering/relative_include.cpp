// A file of the commands layer that reaches the screen view by its own folder: the compiler would find it
// past the include root, so the build's include check must refuse it (the test layering.build.relative).
#include "../view/screen_view.h"
