#pragma once

class QWidget;

namespace tessaly {

// Places a window in the middle of the screen that its parent (or, without
// one, the window itself) is on, as dialogs that are centred on the screen
// open. Called as the window is shown, once its size is known.
void CentreOnScreen(QWidget *window);

} // namespace tessaly
