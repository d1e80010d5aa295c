// The printer part, a module of its own: Qt Print Support and the print system's libraries
// under it load at the first print, not at every start.
#include <QPagedPaintDevice>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <functional>

using PaintFn = std::function<bool(QPagedPaintDevice *)>;

namespace {
void prepare(QPrinter &printer, bool landscape, const QString &title)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Quillmere"));
}
}

// With a file: printed through a PDF printer into it, no dialog. Without: the preview, from
// which the system's print dialog prints. True when something was printed.
extern "C" Q_DECL_EXPORT bool qm_print_report(QWidget *parent, const QString &pdfFile, bool landscape,
                                              const QString &title, const PaintFn &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, landscape, title);
    if (!pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return paint(&printer);
    }
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    preview.resize(900, 700);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint](QPrinter *p) { paint(p); });
    return preview.exec() == QDialog::Accepted;
}
