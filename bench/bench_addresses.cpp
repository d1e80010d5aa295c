// The Addresses page inside the running main window on 10,000 entries with 30,000
// contacts, 2,000 of the entries with photos of about 50 KB: page open, moving to the next
// entry, the name filter, search keystrokes and the resident memory after every entry
// was shown once.
#include "addresses/addressespage.h"
#include "addresses/filtertel.h"
#include "addresses/photo.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "ui/settings.h"

#include "benchdata.h"
#include "benchwindow.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <sqlite3.h>

namespace {
// Masculine forms only: dressAddressBook appends "а" for a woman, so "Соколов" becomes "Соколова".
// The filter prefixes and search texts in main are built on names in this list, so removing
// Иванов, Яковлев or Эйхман would change what those measures find.
const char *const kSurnames[]
    = {"Иванов",      "Петров",   "Сидоров",  "Кузнецов",  "Смирнов",  "Попов",    "Васильев", "Соколов",  "Михайлов",
       "Новиков",     "Фёдоров",  "Морозов",  "Волков",    "Алексеев", "Лебедев",  "Семёнов",  "Егоров",   "Павлов",
       "Козлов",      "Степанов", "Николаев", "Орлов",     "Андреев",  "Макаров",  "Никитин",  "Захаров",  "Зайцев",
       "Соловьёв",    "Борисов",  "Яковлев",  "Григорьев", "Романов",  "Воробьёв", "Сергеев",  "Кузьмин",  "Фролов",
       "Александров", "Дмитриев", "Королёв",  "Гусев",     "Киселёв",  "Ильин",    "Максимов", "Поляков",  "Сорокин",
       "Виноградов",  "Ковалёв",  "Белов",    "Медведев",  "Антонов",  "Тарасов",  "Жуков",    "Баранов",  "Филиппов",
       "Комаров",     "Давыдов",  "Беляев",   "Герасимов", "Богданов", "Осипов",   "Чернов",   "Щербаков", "Эйхман",
       "Юдин",        "Ульянов",  "Хохлов",   "Цветков",   "Шубин"};
// The last letter decides the sex in dressAddressBook: а or я means a woman. A man's name with
// such an ending, say "Илья", would get a feminine surname and the sex code 3.
const char *const kFirst[]
    = {"Александр", "Алексей", "Андрей", "Борис",    "Владимир", "Дмитрий", "Евгений",  "Игорь", "Константин",
       "Михаил",    "Николай", "Олег",   "Павел",    "Сергей",   "Юрий",    "Анна",     "Елена", "Ирина",
       "Мария",     "Наталья", "Ольга",  "Светлана", "Татьяна",  "Юлия",    "Екатерина"};
const char *const kFirms[]
    = {"ООО «Ромашка»", "АО «Стройинвест»",           "ИП Кравцов", "Клиника «Здоровье»", "Автосервис на Садовой",
       "Библиотека №5", "Типография «Печатный двор»", "ЖЭК-12"};
const char *const kNotes[]
    = {"коллега по прежней работе, отдел снабжения",    "сосед по даче, помогал с забором",
       "одноклассник, встреча выпускников каждый июнь", "стоматолог, приём по вторникам и четвергам",
       "поставщик бумаги и картриджей, скидка 7%",      "двоюродная сестра из Новосибирска",
       "тренер по плаванию, бассейн «Дельфин»",         "юрист, консультировал по договору аренды",
       "мастер по ремонту холодильников, выезд на дом", "научный руководитель, кафедра физики"};

// bounded(n) yields 0 to n - 1, so n must be the exact number of strings and above zero. The
// literals are UTF-8, hence fromUtf8.
QString pick(QRandomGenerator &r, const char *const *list, int n)
{
    return QString::fromUtf8(list[r.bounded(n)]);
}
// Works on true arrays only: with a plain pointer the sizeof quotient would no longer be the
// number of strings.
#define PICK(r, list) pick(r, list, int(sizeof list / sizeof *list))

// A photo-like picture (soft shapes and grain) as JPEG bytes of about the given size.
QByteArray photo(QRandomGenerator &r, int targetBytes, int *quality)
{
    // RGB32 stores one QRgb per pixel, which is what lets the grain loop below cast a scan line to
    // QRgb and write to it directly.
    QImage img(360, 480, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, QColor::fromHsv(r.bounded(360), 60 + r.bounded(80), 200));
    g.setColorAt(1, QColor::fromHsv(r.bounded(360), 80 + r.bounded(80), 90));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor::fromHsv(r.bounded(360), r.bounded(255), 80 + r.bounded(170), 120));
        p.drawEllipse(QPoint(r.bounded(360), r.bounded(480)), 20 + r.bounded(120), 20 + r.bounded(160));
    }
    // The painter has to be finished before the pixels are changed through scanLine, as both work
    // on the same image.
    p.end();
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Grain of -12 to 11, the same for red, green and blue, so it shifts the brightness
            // and not the hue. The clamp matters because qRgb keeps just the low 8 bits: 250 + 11
            // = 261 would wrap to 5, a dark speck in a light area.
            const int n = int(r.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    auto encode = [&img](int q) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", q);
        return out;
    };
    // Each picture is encoded once, and the correction reaches the next one through the caller's
    // variable. For a target of 51200 bytes, more than 56320 lowers the quality by 3 and less than
    // 46080 raises it by 3. Starting from 80, it stays between 20 and 98.
    QByteArray out = encode(*quality);
    // Keep the quality that lands near the size: pictures differ, so adjust as we go.
    if (out.size() > targetBytes * 11 / 10 && *quality > 20)
        *quality -= 3;
    else if (out.size() < targetBytes * 9 / 10 && *quality < 97)
        *quality += 3;
    return out;
}

// Realistic names, descriptions, contact kinds and photos over the generated address book.
void dressAddressBook(int photos)
{
    // Works through its own SQLite connection and closes it at the end. The tables and rows must
    // already exist, so main calls this after BenchData::generate and before the window opens the
    // database.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &db);
    // One transaction around all the updates; otherwise SQLite would commit each of the many
    // thousand statements on its own and the preparation would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // A fixed seed gives the same random sequence on each run, so timings can be compared. An
    // extra draw anywhere shifts all the values drawn after it.
    QRandomGenerator r(1312);
    // The caller owns the returned statement and must finalize it before the connection is closed.
    auto prep = [&](const char *sql) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    };
    // SQLITE_TRANSIENT makes SQLite take its own copy; the UTF-8 buffer is gone as soon as this
    // lambda returns. Parameter numbers start at 1.
    auto text = [](sqlite3_stmt *st, int i, const QString &s) {
        const QByteArray b = s.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    // The keys here are the values written to Cont.SKey further down, where k1, k2 and k4 are
    // used.
    const char *kinds[][2]
        = {{"k1", "Мобильный"}, {"k2", "E-mail"}, {"k3", "Рабочий"}, {"k4", "Адрес"}, {"k5", "Telegram"}};
    sqlite3_stmt *kt = prep("INSERT INTO ContType (IDVlad, NameType) VALUES (?, ?)");
    for (auto &k : kinds) {
        text(kt, 1, k[0]);
        text(kt, 2, QString::fromUtf8(k[1]));
        sqlite3_step(kt);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(kt);
    }
    sqlite3_finalize(kt);
    // The keys end up in ABook.IDVlad through groups[r.bounded(5)], so that 5 has to follow the
    // number of rows here.
    const char *groups[][2] = {{"g1", "Семья"}, {"g2", "Друзья"}, {"g3", "Работа"}, {"g4", "Врачи"}, {"g5", "Сервис"}};
    sqlite3_stmt *gt = prep("INSERT INTO TelType (IDVlad, NameType) VALUES (?, ?)");
    for (auto &g : groups) {
        text(gt, 1, g[0]);
        text(gt, 2, QString::fromUtf8(g[1]));
        sqlite3_step(gt);
        sqlite3_reset(gt);
    }
    sqlite3_finalize(gt);

    // The row ids are read to the end before the updates begin, so no query is open on ABook while
    // it changes. The same list later spaces out the photos.
    sqlite3_stmt *ids = prep("SELECT IDRec FROM ABook");
    QList<qint64> rows;
    while (sqlite3_step(ids) == SQLITE_ROW)
        rows << sqlite3_column_int64(ids, 0);
    sqlite3_finalize(ids);
    sqlite3_stmt *up = prep("UPDATE ABook SET Name = ?, Rem = ?, IDVlad = ?, IDSex = ?, Sex = ? WHERE IDRec = ?");
    const QStringList sexes{"Не требуется", "Мужчина", "Женщина"};
    for (qint64 id : rows) {
        QString name;
        int sex = 1;
        // About one entry in ten is a firm and keeps sex code 1; the others are people with 2 for
        // a man or 3 for a woman.
        if (r.bounded(10) == 0) {
            name = PICK(r, kFirms) + QStringLiteral(", филиал %1").arg(r.bounded(400));
        } else {
            const QString first = PICK(r, kFirst);
            const bool woman = first.endsWith(u'а') || first.endsWith(u'я');
            // The trailing number keeps most names distinct despite the short lists. With
            // "Соколов", "Мария" and 512 the result is "Соколова Мария 512".
            name = PICK(r, kSurnames) + (woman ? "а " : " ") + first + QStringLiteral(" %1").arg(r.bounded(10000));
            sex = woman ? 3 : 2;
        }
        text(up, 1, name);
        text(up, 2, PICK(r, kNotes) + "; " + PICK(r, kNotes));
        text(up, 3, QString::fromUtf8(groups[r.bounded(5)][0]));
        sqlite3_bind_int(up, 4, sex);
        // The codes run from 1 to 3 and the list from 0, hence the minus one; code and text must
        // stay in step.
        text(up, 5, sexes[sex - 1]);
        sqlite3_bind_int64(up, 6, id);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    // The order of the three updates counts, since a later one overrides an earlier one. IDCont 3
    // stays k1, 4 becomes k2 (4 % 3 = 1), and 16 first becomes k2 (16 % 3 = 1), then k4 (16 % 7 =
    // 2).
    sqlite3_exec(db, "UPDATE Cont SET SKey = 'k1'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "UPDATE Cont SET SKey = 'k2', Rem = 'user' || IDCont || '@mail.example.ru' WHERE IDCont % 3 = 1",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "UPDATE Cont SET SKey = 'k4', Rem = 'г. Москва, ул. Садовая, д. ' || (IDCont % 120) || ', кв. ' || "
                 "(IDCont % 300) WHERE IDCont % 7 = 2",
                 nullptr, nullptr, nullptr);

    sqlite3_stmt *ft = prep("UPDATE ABook SET Foto = ?, FotoSize = ? WHERE IDRec = ?");
    int quality = 80;
    qint64 bytes = 0;
    // Spreads the photos evenly: 10,000 entries and 2,000 photos give a step of 5, so rows 0, 5,
    // 10 and so on. With fewer entries than photos the step is 1 and the loop ends at the last
    // entry; zero photos avoids the division.
    const int step = photos > 0 ? qMax(1, int(rows.size()) / photos) : 1;
    for (int i = 0; i < photos && i * step < rows.size(); ++i) {
        const QByteArray jpeg = photo(r, 50 * 1024, &quality);
        bytes += jpeg.size();
        sqlite3_bind_blob(ft, 1, jpeg.constData(), int(jpeg.size()), SQLITE_TRANSIENT);
        // Whole kilobytes, rounded down. main picks out the entries with a photo by FotoSize > 0.
        sqlite3_bind_int(ft, 2, int(jpeg.size() / 1024));
        sqlite3_bind_int64(ft, 3, rows[i * step]);
        sqlite3_step(ft);
        sqlite3_reset(ft);
    }
    sqlite3_finalize(ft);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::printf("entries: %d, photos: %d, mean photo %.1f KB\n", int(rows.size()), photos,
                photos ? bytes / 1024.0 / photos : 0.0);
}
}

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, because the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::Size size = BenchData::sizeFor(small);
    size.records = small ? 100 : 2000; // the notebook is not measured here
    BenchData::generate(size);
    dressAddressBook(small ? 10 : 2000);
    // The answer is queued before the window starts, since the question comes up during the start
    // and nobody is there to click.
    Msg::Seam::enable(true);
    Msg::Seam::queue(Msg::Answer::No); // the start-up offer of today's records
    const int runs = small ? 3 : 21;

    Startup start;
    MainWindow *w = BenchData::startWindow(start);
    if (!w)
        return 1;
    // page() and the tab widget number differently: this page is number 2 here but tab 1 in the
    // measure below. The cast gives null for a page of another type, which ends the run.
    auto *page = qobject_cast<AddressesPage *>(w->page(2));
    if (!page)
        return 1;
    auto *tabs = w->findChild<QTabWidget *>("pages");
    DataBase &db = *start.db();
    Dataset &book = db["ABook"];
    AppSettings &s = Settings::current();
    s.info = false;
    s.autoClose = false;
    // repaint draws at once, while update would only queue the drawing and leave it outside the
    // measured time. A table view draws its cells on the viewport, so that is the widget to
    // repaint.
    auto paint = [page] {
        page->addressesGrid()->viewport()->repaint();
        page->contactsGrid()->viewport()->repaint();
        page->photoBox()->repaint();
    };
    std::vector<BenchData::Result> results;

    results.push_back(BenchData::measure(
        "page open: tab shown, all entries, card, photo, contacts painted", runs,
        [&] {
            // Leaving for tab 0 first makes the later switch to tab 1 a real change; selecting the
            // tab already shown would do nothing.
            tabs->setCurrentIndex(0);
            page->cancelFilters();
            tabs->setCurrentIndex(1);
            paint();
        },
        "<= 100 ms"));
    std::printf("entries in the view: %d\n", int(book.rowCount()));

    int row = 0;
    results.push_back(BenchData::measure(
        "next entry: card, photo and contacts shown", runs * 10,
        [&] {
            // Moves forward one entry per run and wraps from the last back to row 0.
            book.setCurrent(++row % book.rowCount());
            paint();
        },
        "<= 10 ms"));
    // Holds row numbers of the unfiltered view, so it is filled and used before the name filter
    // changes the rows. It must not be empty, as the modulo below divides by its size.
    QList<int> withPhoto;
    for (int i = 0; i < book.rowCount() && withPhoto.size() < 200; ++i)
        if (book.value(i, "FotoSize").toInt() > 0)
            withPhoto << i;
    int p = 0;
    results.push_back(BenchData::measure(
        "  entry with a photo", runs * 5,
        [&] {
            book.setCurrent(withPhoto[p++ % withPhoto.size()]);
            paint();
        },
        "<= 10 ms"));

    FilterTel *filter = page->filterDialog();
    filter->setMode(FilterTel::ByName);
    // Mixed case, firms as well as people, a full surname with a first name, and single letters.
    // "Zz" matches no generated name, so an empty result is measured too.
    const QStringList prefixes = {"иван", "ПЕТ", "Сидорова", "ооо", "Кл", "Яковлева Ольга", "ю", "Жук", "Zz"};
    int k = 0;
    results.push_back(BenchData::measure(
        "name filter (prefix in any case)", runs,
        [&] {
            filter->nameBox()->setText(prefixes[k++ % prefixes.size()]);
            filter->apply();
            paint();
        },
        "<= 20 ms"));
    // Removes the last prefix, so that the search starts from all the entries.
    page->cancelFilters();

    page->showSearch();
    results.push_back(BenchData::measureTyping(
        "one search keystroke", runs * 5,
        BenchData::keystrokes({"Соколова Мария", "ооо «р", "Щербаков", "ЮДИН", "Эйх", "Ъ", "Кузьмин Олег 12"}),
        [&](const QString &t) {
            // The callback gets the whole text of the box each time, as setText replaces the
            // content and does not append.
            page->searchEdit()->setText(t);
            paint();
        },
        "<= 5 ms"));
    page->hideSearch();
    page->cancelFilters();

    // Every entry shown once, as a user scrolling through the whole book would.
    for (int i = 0; i < book.rowCount(); ++i) {
        // Each entry becomes current, but only every 50th is painted, which keeps the walk short.
        // For 10,000 entries that is 200 paints, and processEvents lets queued events be handled
        // in between.
        book.setCurrent(i);
        if (i % 50 == 0) {
            paint();
            QApplication::processEvents();
        }
    }
    // The loop may end between two paints (9999 % 50 is 49), so the last entry is painted here
    // before the memory is read.
    paint();
    BenchData::print(results);
    std::printf("resident memory after every entry was shown: %.1f MB (target <= 150 MB)\n", BenchData::residentMb());
    return 0;
}
