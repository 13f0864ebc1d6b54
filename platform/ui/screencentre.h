#pragma once

class QWidget;

namespace tessaly {

// Places a window in the middle of the screen that its parent (or, without
// one, the window itself) is on, as dialogs that are centred on the screen
// open. Called as the window is shown. The window is centred again when,
// during a showing, the window system adds its frame (often only after the
// first showing has begun) or a fixed-size window's layout takes its final
// size, so that the first showing stands where the later ones do.
void CentreOnScreen(QWidget *window);

} // namespace tessaly
