/*
 * Prints the active document's lines in the font of its list, and opens the printer setup dialog.
 */
#include "app/mainform.h"

#include "app/displayfont.h"
#include "app/mdichild.h"
#include "app/printdocument.h"
#include "app/printform.h"
#include "platform/printer.h"
#include "platform/ui/operatorprompts.h"

#include <QLabel>
#include <QListView>

namespace tessaly {

void TMainForm::Print1Click()
{
    RunCommand(this, [&] {
        TMDIChild *document = activeDocument();
        if (!document || !ThePrinter().printDialog(this))
            return;
        PrintForm->Label2->setText(document->windowTitle());
        // An empty document stops here, after the print dialog but before any progress display.
        if (document->lines().empty())
            return;
        // Lives until the lambda ends, so it spans all of PrintDocument, even if that throws.
        TPrintForm::Showing progress(PrintForm);
        PrintDocument(ThePrinter(), PrintForm->Label2->text(), document->lines(), document->MDIListBox->font(),
                      DisplayFontColor(Qt::black));
    });
}

void TMainForm::PrinterSetup1Click()
{
    RunCommand(this, [&] { ThePrinter().printerSetupDialog(this); });
}

} // namespace tessaly
