#include "ui/render/render_command.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/platform/app_look.h"
#include "ui/platform/picture_file.h"
#include "ui/render/render_picture.h"

namespace orbilo {

namespace {

// The toolkit's notes about its environment (no runtime folder and the
// like) would add lines to the one line of a failure; only its serious
// messages are kept.
void keepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "orbilo render: %s\n", message.c_str());
    return status;
}

}  // namespace

int runRender(int argc, char** argv) {
    const ParsedRenderOptions parsed = parseRenderOptions(std::vector<std::string>(argv + 2, argv + argc));
    if (parsed.help) {
        std::fputs(kRenderUsage, stdout);
        return 0;
    }
    if (!parsed.error.empty()) return fail(2, parsed.error + " (orbilo render --help shows the usage)");
    const RenderOptions& o = parsed.options;

    // The satellites and the tracks come first: their errors need no toolkit.
    const PreparedRender prepared = prepareRender(o);
    if (!prepared.error.empty()) return fail(1, prepared.error);

    // Painting on images needs the application object but no display. The
    // program's look (style palette, fonts), so that the picture is the page's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepSeriousMessages);
    QApplication app(argc, argv);
    applyAppLook(app);
    const RenderedPicture rendered = renderPrepared(prepared.state, o.scale);
    if (!rendered.error.empty()) return fail(1, rendered.error);
    if (const std::string problem = writePictureFile(rendered.image, o.output, "png"); !problem.empty())
        return fail(1, "cannot write " + o.output + ": " + problem);
    return 0;
}

}  // namespace orbilo
