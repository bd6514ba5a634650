#include "exchange/text_writer.h"

#include "exchange/export_file.h"

namespace exchange {

std::filesystem::path WriteCardText(const CardList& list, const ExchangeContext& ctx) {
  const std::filesystem::path file = ExportPath(ctx.toBankDir, list.org.number, Today(ctx.clock));
  ctx.info.AddInfoLine("Выгрузка реестра на открытие карт: " + PathText(file));
  ctx.info.AddInfoLine(CodePageLine(ctx.codePage));
  std::vector<std::string> lines = CardHeader(list.org.number, list.org.name);
  for (const auto& employee : list.employees) lines.push_back(JoinFields(employee));
  WriteExportFile(file, lines);
  ctx.info.AddInfoLine("Выгружено: " + std::to_string(list.employees.size()));
  FinishExport(file, ctx);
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
  out.Close();
  return file;
}

}  // namespace exchange
