#pragma once

namespace tessaly {

inline constexpr char kHelpFileName[] = "qelt.hlp";

// The application's name (the caption of its message boxes) and help file;
// a write past the file-size limit fails (and is reported) from then on
// instead of ending the program.
void SetUpApplication();

// Creates the main window and then every dialog, each once and hidden, in the
// program's order; the main window's creation prepares the shared state.
// Needs a QApplication.
void CreateForms();

// Destroys the forms in the reverse order of their creation.
void DestroyForms();

// The program entry: help file, forms, message loop.
int ProgramMain(int argc, char *argv[]);

} // namespace tessaly
