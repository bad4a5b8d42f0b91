// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: its title, its icon, and how the program ends.
#include "FormChecks.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QSet>
#include <QTimer>
#include <QWindow>
#include <algorithm>

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/fokus") << QStringLiteral("fokus");
        QTest::newRow("cut at first stop") << QStringLiteral("MY.Trick") << QStringLiteral("My");
        QTest::newRow("two stops") << QStringLiteral("fokus.tar.gz") << QStringLiteral("fokus");
        QTest::newRow("Windows name")
            << QStringLiteral("C:/Program Files/Fokus/FOKUS.EXE") << QStringLiteral("Fokus");
        QTest::newRow("mixed case") << QStringLiteral("/opt/mIxEd") << QStringLiteral("mixed");
        QTest::newRow("first kept as it is") << QStringLiteral("fOKUS") << QStringLiteral("fokus");
        QTest::newRow("Cyrillic") << QStringLiteral("ФОКУС.exe") << QStringLiteral("Фокус");
        QTest::newRow("digits and signs") << QStringLiteral("2-GO_X.bin") << QStringLiteral("2-go_x");
        QTest::newRow("stop first") << QStringLiteral("/home/u/.hidden") << QString();
        QTest::newRow("single letter") << QStringLiteral("F") << QStringLiteral("F");
    }
    void titleFromExecutable()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(Application::titleFromExecutable(path), title);
    }

    void titleIsThisExecutables() { QCOMPARE(Application::title(), QStringLiteral("application_test")); }

    void iconIsMainIconInEverySize()
    {
        TForm1 form;
        QTimer::singleShot(0, &form, [&] { form.close(); });
        QCOMPARE(runUntilClosed(form), 0);
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(form.windowIcon().cacheKey(), icon.cacheKey());
        QList<int> sizes;
        for (const QSize& size : icon.availableSizes()) {
            QCOMPARE(size.width(), size.height());
            sizes.append(size.width());
        }
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QList<int> {16, 24, 32, 48, 64, 128, 256}));

        // The 32 x 32 picture is the icon; the larger ones are it, scaled without smoothing.
        const QImage picture = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(32, 32));
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(size, size));
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y));
            }
            QVERIFY2(colours.size() <= 16, qPrintable(QString::number(size)));
            if (size % 32 == 0)
                QCOMPARE(image, picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
    }

    void endsWithStatusZero_data()
    {
        QTest::addColumn<bool>("byWindowSystem");
        QTest::newRow("form closed") << false;
        QTest::newRow("close box") << true;
    }
    void endsWithStatusZero()
    {
        QFETCH(bool, byWindowSystem);
        TForm1 form;
        QTimer::singleShot(0, &form, [&] {
            if (byWindowSystem)
                form.windowHandle()->close();
            else
                form.close();
        });
        QCOMPARE(runUntilClosed(form), 0);
        QVERIFY(!form.isVisible());
    }
};

FOKUS_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
