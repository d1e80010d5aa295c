#!/usr/bin/env python3
"""Writes the shipped report templates (ru/ and en/) beside this script.

Tags ([[Source.Field]], [[scan Source]] ... [[endscan]]) are explained in
src/reports/rtffiller.h. Run it again after changing a layout here.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def rtf_text(s):
    out = []
    for ch in s:
        o = ord(ch)
        if ch in '\\{}':
            out.append('\\' + ch)
        elif o < 0x80:
            out.append(ch)
        else:
            units = ch.encode('utf-16-le')
            for i in range(0, len(units), 2):
                u = int.from_bytes(units[i:i + 2], 'little', signed=True)
                out.append('\\u%d?' % u)
    return ''.join(out)


def header(page_word, landscape=False):
    paper = '\\paperw16838\\paperh11906\\landscape' if landscape else '\\paperw11906\\paperh16838'
    return ('{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n'
            '{\\fonttbl{\\f0\\fswiss\\fcharset0 Liberation Sans;}}\n'
            '%s\\margl1134\\margr850\\margt1134\\margb1134\n'
            '{\\footer\\pard\\qc\\f0\\fs16 %s {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\n'
            '\\pard\\qc\\b\\fs28 [[Report.Title]]\\b0\\par\n'
            '\\pard\\qc\\fs18 [[Report.Status]] \\endash  [[Report.Date]]\\par\n'
            '\\pard\\fs18\\par\n') % (paper, rtf_text(page_word))


# Rows repeat for every record of a report, so they are kept short: a cell draws its top,
# left and bottom lines, and only the last one its right line (the next cell's left line is
# the same line); a row's cells share one paragraph setting.
def row(cells, widths, bold=False, head=False):
    s = '\\trowd\\trgaph70\\trleft0' + ('\\trhdr' if head else '')
    x = 0
    for i, w in enumerate(widths):
        x += w
        s += '\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs'
        if i == len(widths) - 1:
            s += '\\clbrdrr\\brdrs'
        s += '\\cellx%d' % x
    s += '\n\\pard\\intbl\\fs18' + ('\\b' if bold else '') + ' '
    s += '\\cell '.join(cells)
    s += '\\cell' + ('\\b0' if bold else '') + '\\row\n'
    return s


def table(source, columns, widths):
    heads = [rtf_text(h) for h, _ in columns]
    cells = ['[[%s.%s]]' % (source, f) for _, f in columns]
    return row(heads, widths, bold=True, head=True) + '[[scan %s]]' % source + row(cells, widths) + '[[endscan]]\\pard\\par\n'


LANG = {
    'ru': dict(page='Страница', date='Дата', time='Время', group='Группа', text='Запись',
               state='Состояние', top='Важная', kind='Вид контакта', contact='Контакт',
               name='Имя', sex='Пол', born='Дата', rem='Описание', type='Вид', message='Сообщение',
               title='Название', login='Логин', password='Пароль', link='Связь', ltype='Тип связи'),
    'en': dict(page='Page', date='Date', time='Time', group='Group', text='Record',
               state='State', top='Important', kind='Contact kind', contact='Contact',
               name='Name', sex='Sex', born='Date', rem='Description', type='Kind', message='Message',
               title='Name', login='Login', password='Password', link='Link', ltype='Link kind'),
}


def entry_card(t, source):
    fields = [(t['name'], 'Name'), (t['group'], 'Group'), (t['sex'], 'Sex'), (t['born'], 'Birthday'), (t['rem'], 'Rem')]
    s = ''
    for label, f in fields:
        s += '\\pard\\fs20{\\b %s:} [[%s.%s]]\\par\n' % (rtf_text(label), source, f)
    return s


def write(lang, name, body, landscape=False):
    folder = os.path.join(HERE, lang)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'w', encoding='ascii', newline='\n') as f:
        f.write(header(LANG[lang]['page'], landscape) + body + '}\n')


for lang, t in LANG.items():
    write(lang, 'recs.rtf', table('Recs', [(t['date'], 'Data'), (t['time'], 'Times'), (t['group'], 'RecType'),
                                           (t['text'], 'RecText'), (t['state'], 'Control'), (t['top'], 'TopRec')],
                                  [1300, 1100, 2000, 7200, 1700, 1100]), landscape=True)
    write(lang, 'cont.rtf', entry_card(t, 'ABook') + '\\pard\\par\n'
          + table('Cont', [(t['kind'], 'ContType'), (t['contact'], 'Rem')], [3000, 6600]))
    write(lang, 'abook.rtf', '[[scan ABook]]' + entry_card(t, 'ABook')
          + row([rtf_text(t['kind']), rtf_text(t['contact'])], [3000, 6600], bold=True)
          + '[[scan PCont]]' + row(['[[PCont.ContType]]', '[[PCont.Rem]]'], [3000, 6600]) + '[[endscan]]'
          + '\\pard\\par\n[[endscan]]')
    write(lang, 'crier.rtf', table('Mess', [(t['type'], 'MessType'), (t['date'], 'Data'), (t['time'], 'Times'),
                                            (t['message'], 'Message')], [1900, 1300, 1100, 5300]))
    write(lang, 'crierTyDay.rtf', table('TyDay', [(t['time'], 'Times'), (t['type'], 'MessType'),
                                                  (t['message'], 'Message')], [1100, 1900, 6600]))
    write(lang, 'pass.rtf', table('Pass', [(t['title'], 'Name'), (t['login'], 'Login'), (t['password'], 'Pass'),
                                           (t['link'], 'NameLink'), (t['ltype'], 'Type')],
                                  [2600, 2000, 2000, 2000, 1000]))
