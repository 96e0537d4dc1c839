/*
 * Puts the refusal's text in the state before showError runs.
 */
#include "ui/cant_be_done.h"

#include "ui/screen_view.h"

void showCantBeDone(Session& session) {
    session.state.messageText = "Can't be done";
    showError(session);
}
