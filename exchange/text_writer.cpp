/*
 * Writes the two staged lists out as text files: each function works out the path, puts the header
 * and then one line per employee or row through ExportWriter, and leaves the rest to FinishExport.
 * They differ in when they log: the card list is announced before its file is started, the
 * crediting list after.
 */
#include "exchange/text_writer.h"

#include "exchange/export_file.h"

namespace exchange {

std::filesystem::path WriteCardText(const CardList& list, const ExchangeContext& ctx) {
  const std::filesystem::path file = ExportPath(ctx.toBankDir, list.org.number, Today(ctx.clock));
  ctx.info.AddInfoLine("Выгрузка реестра на открытие карт: " + PathText(file));
  ctx.info.AddInfoLine(CodePageLine(ctx.codePage));
  ExportWriter out(file);
  for (const std::string& line : CardHeader(list.org.number, list.org.name)) out.Line(line);
  for (const auto& employee : list.employees) out.Line(JoinFields(employee));
  // Closed before the count is logged, so that an error on closing leaves no line claiming the
  // employees were written.
  out.Close();
  ctx.info.AddInfoLine("Выгружено: " + std::to_string(list.employees.size()));
  FinishExport(out, ctx);
  return file;
}

std::filesystem::path WriteCreditText(const CreditList& list, const ExchangeContext& ctx) {
  const std::filesystem::path file = ExportPath(ctx.toBankDir, list.org.number, Today(ctx.clock), list.registerNumber);
  ExportWriter out(file);
  ctx.info.AddInfoLine("Выгрузка реестра на зачисление денежных средств: " + PathText(file));
  ctx.info.AddInfoLine(CodePageLine(ctx.codePage));
  for (const std::string& line : list.leftOut) ctx.info.AddInfoLine(line);
  for (const std::string& line : CreditHeader(list.header)) out.Line(line);
  for (const CreditRow& row : list.rows) out.Line(CreditLine(row));
  FinishExport(out, ctx);
  return file;
}

}  // namespace exchange
