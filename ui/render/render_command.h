#pragma once
// `orbilo render ...`: a picture of the map page, the sky page or the pass
// plot written to a PNG file, without a window or a display (the toolkit's
// offscreen platform). Status 0 when the picture was written, 2 for a bad
// command line, 1 for any other failure; on failure one line on standard
// error and no file.
namespace orbilo {

// argv[1] is "render".
int runRender(int argc, char** argv);

}  // namespace orbilo
