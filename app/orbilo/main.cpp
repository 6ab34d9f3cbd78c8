#include "ui/pages/page_factory.h"
#include "ui/shell/program_main.h"

int main(int argc, char** argv) { return orbilo::runOrbilo(argc, argv, orbilo::createProgramPage); }
