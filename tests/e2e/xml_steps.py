"""The XML exchange's reading side, after the register's round trip.

A payroll crediting list written as payroll software writes it (windows-1251)
is loaded with "Импорт реестра" → "Импорт реестра из XML…" and opens in the
editor; the register is exported to the bank; the bank's confirmation, with
one row not credited, is read with "Импорт" → "Импорт из файла"; the
journal's "Состояние" then reads "Зачислен частично" and the editor's
"Результат" names the row's result. CHECKS read vd_status.dbf.
"""

import datetime
import os

import atspi_ui as ui
from main_window_steps import CAPTION, IMPORTED_ORG, JOURNAL, OK, expect
from register_steps import AMOUNTS, closed, column, rows_named

PAYROLL_PURPOSE = "Заработная плата за декабрь"
NOT_CREDITED = "ЁЖИКОВ"
# Dated today, the loaded register is numbered after the one made before it,
# so the two crediting files of the day keep their own names.
TODAY = datetime.datetime.now(datetime.timezone.utc).date().isoformat()


def payroll_xml(run):
    rows = "".join(
        f'<Сотрудник Нпп="{n}"><Фамилия>{name}</Фамилия><Имя>И</Имя><ЛицевойСчет>{run.accounts[name]}'
        f"</ЛицевойСчет><Сумма>{amount:.2f}</Сумма></Сотрудник>\n"
        for n, (name, amount) in enumerate(sorted((name, a[2]) for name, a in AMOUNTS.items()), start=1))
    total = sum(a[2] for a in AMOUNTS.values())
    return ('<?xml version="1.0" encoding="windows-1251"?>\n'
            f'<СчетаПК xmlns="http://v8.1c.ru/edi/edi_stnd/109" НомерРеестра="5" ДатаРеестра="{TODAY}">\n'
            f"<ЗачислениеЗарплаты>\n{rows}</ЗачислениеЗарплаты>\n<КодВидаДохода>1</КодВидаДохода>\n"
            f"<ПлатежноеПоручение><НазначениеПлатежа>{PAYROLL_PURPOSE}</НазначениеПлатежа></ПлатежноеПоручение>\n"
            f"<КонтрольныеСуммы><КоличествоЗаписей>{len(AMOUNTS)}</КоличествоЗаписей>"
            f"<СуммаИтого>{total:.2f}</СуммаИтого></КонтрольныеСуммы>\n</СчетаПК>\n")


def confirmation_xml(run, number):
    rows = "".join(
        f'<Сотрудник Нпп="{n}"><Фамилия>{name}</Фамилия><Имя>И</Имя><ЛицевойСчет>{run.accounts[name]}'
        "</ЛицевойСчет><РезультатЗачисления>"
        + ("Не зачислено</РезультатЗачисления><Комментарий>Счет закрыт</Комментарий>" if name == NOT_CREDITED
           else "Зачислено</РезультатЗачисления>") + "</Сотрудник>\n"
        for n, name in enumerate(sorted(AMOUNTS), start=1))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<СчетаПК НаименованиеОрганизации="{IMPORTED_ORG[1]}" НомерРеестра="{number}" ДатаРеестра="{TODAY}">\n'
            f"<ПодтверждениеЗачисленияЗарплаты>\n{rows}</ПодтверждениеЗачисленияЗарплаты>\n</СчетаПК>\n")


def write(run, name, text, encoding):
    path = run.folder.file("FROM_BANK", name)
    with open(path, "wb") as out:
        out.write(text.encode(encoding))
    return path


def open_file(run, path):
    """Names path in the open-file dialog that the command shows."""
    def dialog():
        for w in run.program.windows():
            if ui.role_of(w) == "dialog" and any(ui.labels_of(box) for box in ui.find_all(w, role="text")):
                return w
        return None
    box = next(b for b in ui.find_all(ui.wait_until("the open-file dialog", dialog), role="text") if ui.labels_of(b))
    ui.set_text(box, path)
    run.program.click(box)
    run.program.key("Return")


def journal_row(run, purpose):
    journal = run.grid(JOURNAL)
    rows = [row for row in ui.table_rows(journal) if purpose in row]
    return rows[0] if rows else None


def load_payroll_file(run):
    run.open_page(JOURNAL)
    path = write(run, "payroll.xml", payroll_xml(run), "cp1251")
    run.program.choose(run.control("Импорт реестра", "push button"), "Импорт реестра из XML…")
    open_file(run, path)
    editor = ui.wait_until("the editor of the loaded register", lambda: next(
        (w for w in run.program.windows() if w.name.startswith("Редактирование реестра № ")), None))
    rows = ui.find(editor, "Табличная часть", "table")
    ui.wait_until(lambda: f"the loaded register to list {sorted(AMOUNTS)} (it lists {rows_named(rows)})",
                  lambda: rows_named(rows) == sorted(AMOUNTS))
    run.xml_number = int(editor.name.split("№ ")[1].split(" ")[0])
    run.program.click(ui.find(editor, "Отмена", "push button"))
    ui.wait_until("the editor to close", lambda: closed(run, editor.name))
    ui.wait_until("the journal to list the loaded register", lambda: journal_row(run, PAYROLL_PURPOSE))
    state = journal_row(run, PAYROLL_PURPOSE)[column(run.grid(JOURNAL), "Состояние")]
    expect(state == "", f'a register not yet exported reads "{state}" in "Состояние"')


def export_loaded_register(run):
    run.program.click(ui.find(run.grid(JOURNAL), PAYROLL_PURPOSE, "table cell"))
    run.program.choose(run.control("Экспорт", "push button"), "Реестр на зачисление денежных средств")
    run.wait_for_info("Реестр скопирован в буфер обмена.")
    ui.wait_until('the exported register to read "Отправлен"', lambda: journal_row(run, PAYROLL_PURPOSE)[
        column(run.grid(JOURNAL), "Состояние")] == "Отправлен")


def read_confirmation(run):
    path = write(run, "confirmation.xml", confirmation_xml(run, run.xml_number), "utf-8")
    run.program.choose(run.control("Импорт", "push button"), "Импорт из файла")
    open_file(run, path)
    run.program.answer("Импорт завершен.", OK, CAPTION)
    run.wait_for_info("Состояние реестра: Зачислен частично")
    ui.wait_until('the journal to read "Зачислен частично"', lambda: journal_row(run, PAYROLL_PURPOSE)[
        column(run.grid(JOURNAL), "Состояние")] == "Зачислен частично")


def see_row_results(run):
    run.program.click(ui.find(run.grid(JOURNAL), PAYROLL_PURPOSE, "table cell"))
    run.program.key("Return")
    editor = ui.wait_until("the editor of the confirmed register", lambda: next(
        (w for w in run.program.windows() if w.name.startswith(f"Редактирование реестра № {run.xml_number} ")), None))
    rows = ui.find(editor, "Табличная часть", "table")
    results = {name: row[column(rows, "Результат")] for name, row in zip(rows_named(rows), ui.table_rows(rows))}
    want = {name: ("Счёт закрыт" if name == NOT_CREDITED else "Зачислен") for name in AMOUNTS}
    expect(results == want, f'the editor\'s "Результат" reads {results}, expected {want}')
    run.program.click(ui.find(editor, "Отмена", "push button"))
    ui.wait_until("the editor to close", lambda: closed(run, editor.name))


STEPS = [load_payroll_file, export_loaded_register, read_confirmation, see_row_results]


def check_status_table(run):
    header = next(h for h in run.folder.records("head_temp") if h["COMMENT"] == PAYROLL_PURPOSE)
    results = {r["NCARD"]: (r["RESULT"], r["BANK_TEXT"]) for r in run.folder.records("vd_status")
               if r["REG_ID"] == header["ID"]}
    want = {run.accounts[name]: ((2, "Не зачислено; Счет закрыт") if name == NOT_CREDITED else (0, "Зачислено"))
            for name in AMOUNTS}
    expect(results == want, f"vd_status.dbf holds {results}, expected {want}")


CHECKS = [check_status_table]
