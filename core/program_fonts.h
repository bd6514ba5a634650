// The fonts a program folder ships (the Windows build puts Liberation Sans in
// its fonts/ folder), so that the windows and the printout look alike on a
// system without them.
#pragma once

namespace core {

// Chooses how text is drawn, before the application object exists: on Windows
// Qt's own FreeType rasterizer, which draws the shipped fonts as on Linux (the
// system's rasterizer drops glyphs of a font loaded from a file under wine).
// A platform chosen in QT_QPA_PLATFORM is kept. Nothing elsewhere.
void ChooseFontEngine();

// Loads every font file of <program folder>/fonts and, when Liberation Sans is
// among them, makes it the application's font at the platform's size. Does
// nothing where the folder has no fonts/ (the Linux build uses the system's).
// REQUIRES: a QGuiApplication exists.
void LoadProgramFonts();

}  // namespace core
