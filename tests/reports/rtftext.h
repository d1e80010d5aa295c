#pragma once
#include <QByteArray>
#include <QString>

// A small RTF reader for the tests: the document's text, cells joined with " | " and
// rows and paragraphs ended by a new line. Destinations that hold no body text (font
// table, footer, "\*" groups) are left out. After \uN it skips as many fallback
// characters as the \ucN in force in its group says (1 unless set).
inline QString rtfToText(const QByteArray &rtf)
{
    QString out;
    QList<bool> skip{false};
    QList<int> uc{1};
    int i = 0;
    int pendingFallback = 0;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            skip.append(skip.last());
            uc.append(uc.last());
            ++i;
            // i already stands after the brace, so this looks at the group's first two characters;
            // the mark goes on the copy just pushed and leaves the outer group alone.
            if (i + 1 < rtf.size() && rtf[i] == '\\' && rtf[i + 1] == '*')
                skip.last() = true;
            continue;
        }
        if (c == '}') {
            // The bottom entry is kept, so a surplus closing brace cannot empty the stacks that
            // last() reads.
            if (skip.size() > 1) {
                skip.removeLast();
                uc.removeLast();
            }
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= rtf.size())
                break;
            const char n = rtf[i];
            if (!isAlpha(n)) {
                if (n == '\\' || n == '{' || n == '}') {
                    if (!skip.last())
                        out += QChar(n);
                } else if (n == '\'' && i + 2 < rtf.size()) {
                    if (!skip.last())
                        out += QChar(rtf.mid(i + 1, 2).toInt(nullptr, 16));
                    // For \'e9, i stands on the quote: two steps here and one below pass both hex
                    // digits.
                    i += 2;
                }
                ++i;
                continue;
            }
            int j = i;
            while (j < rtf.size() && isAlpha(rtf[j]))
                ++j;
            const QByteArray word = rtf.mid(i, j - i);
            int k = j;
            if (k < rtf.size() && (rtf[k] == '-' || (rtf[k] >= '0' && rtf[k] <= '9'))) {
                ++k;
                while (k < rtf.size() && rtf[k] >= '0' && rtf[k] <= '9')
                    ++k;
            }
            // A word without a number gives an empty slice, which toInt reads as 0.
            const int param = rtf.mid(j, k - j).toInt();
            // One space after a control word is its delimiter and not text; a second space would
            // be kept.
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            i = k;
            if (word == "fonttbl" || word == "footer" || word == "header" || word == "colortbl" || word == "stylesheet"
                || word == "info")
                skip.last() = true;
            if (word == "uc")
                uc.last() = param;
            if (skip.last())
                continue;
            if (word == "u") {
                out += QChar(char16_t(quint16(qint16(param))));
                pendingFallback = uc.last();
            } else if (word == "par" || word == "row" || word == "line") {
                out += '\n';
            } else if (word == "cell") {
                out += " | ";
            } else if (word == "tab") {
                out += '\t';
            } else if (word == "endash") {
                out += QChar(0x2013);
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (pendingFallback > 0) {
            --pendingFallback;
            ++i;
            continue;
        }
        if (!skip.last())
            out += QChar(c);
        ++i;
    }
    return out;
}
