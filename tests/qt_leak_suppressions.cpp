// Linked into every test program that starts the toolkit. Fontconfig
// allocates its configuration once for the process and never frees it; the
// leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
