/*
 * Hands the command line to runRender when its first argument is exactly "render", otherwise to
 * runOrbilo.
 */
#include <cstring>

#include "ui/pages/page_factory.h"
#include "ui/render/render_command.h"
#include "app/orbilo/program_main.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "render") == 0) return orbilo::runRender(argc, argv);
    return orbilo::runOrbilo(argc, argv, orbilo::createProgramPage);
}
