#include "app/mainform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tessaly::TMainForm mainForm;
    mainForm.showMaximized();
    return app.exec();
}
