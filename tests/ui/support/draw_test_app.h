#pragma once
// Fonts and text drawing need a Qt application object. Tests that draw text
// call this; it makes one application for the whole test process the first
// time, unless one exists already.
namespace orbilo::test {

void ensureQtApplication();

}  // namespace orbilo::test
