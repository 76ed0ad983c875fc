/*
 * Renders one finished run as a single JSON object, for a link test or a scale test. Both public
 * functions fill a local JsonWriter in the same order: the command with its port and speed, the
 * fields of their own test, the reply times, then the start and end times with the error if the
 * port did not open. The helpers add keys to the object that the caller has begun and has not yet
 * ended, so they work only between BeginObject and EndObject.
 */
#include "report_json.h"

#include "iso_time.h"
#include "json_writer.h"
#include "summary_text.h"

namespace cli {

namespace {

// The key is written even when there is nothing to say, so a reader finds it in every document.
// With a device given directly, line.port is empty and the document holds "port": null, not an
// empty string.
void OptionalString(JsonWriter& json, std::string_view key, const std::string& text) {
  json.Key(key);
  if (text.empty()) {
    json.Null();
  } else {
    json.String(text);
  }
}

void Line(JsonWriter& json, std::string_view command, const PortDescription& line,
          std::int32_t speed) {
  json.Key("command");
  json.String(command);
  OptionalString(json, "port", line.port);
  OptionalString(json, "device", line.device);
  json.Key("speed");
  json.Integer(speed);
}

void ReplyTimes(JsonWriter& json, const DurationStats& reply) {
  json.Key("reply_ms");
  json.BeginObject();
  json.Key("median");
  json.Decimal(reply.PercentileMs(0.5));
  json.Key("p99");
  json.Decimal(reply.PercentileMs(0.99));
  json.Key("max");
  json.Decimal(reply.MaxMs());
  json.EndObject();
}

// Comes last in both documents. Without a failure the error key is left out altogether, unlike the
// null of other absent values, so a reader can tell an open failure by the presence of the key.
void Ending(JsonWriter& json, const RunTimes& times, const std::optional<OpenFailure>& failure) {
  json.Key("started");
  json.String(IsoTimeUtc(times.started));
  json.Key("ended");
  json.String(IsoTimeUtc(times.ended));
  if (!failure) return;
  json.Key("error");
  json.BeginObject();
  json.Key("kind");
  // The kind is the fixed English name to match on; the two texts after it are words for a person.
  json.String(FailureKindName(failure->error.kind));
  json.Key("text");
  json.String(failure->advice);
  json.Key("os");
  json.String(failure->error.osText);
  json.EndObject();
}

}  // namespace

std::string_view FailureKindName(serial::PortErrorKind kind) {
  using serial::PortErrorKind;
  // There is no default label, so a compiler that checks enum switches can point at a kind added
  // later. Other, and a value outside the enum, leave the switch and get "Other".
  switch (kind) {
    case PortErrorKind::None:
      return "None";
    case PortErrorKind::NoSuchDevice:
      return "NoSuchDevice";
    case PortErrorKind::BadDeviceName:
      return "BadDeviceName";
    case PortErrorKind::PermissionDenied:
      return "PermissionDenied";
    case PortErrorKind::Busy:
      return "Busy";
    case PortErrorKind::NotSerialLine:
      return "NotSerialLine";
    case PortErrorKind::UnsupportedSetting:
      return "UnsupportedSetting";
    case PortErrorKind::DeviceGone:
      return "DeviceGone";
    case PortErrorKind::Other:
      break;
  }
  return "Other";
}

std::string LinkJson(const LinkDescription& description, const LinkReport& report,
                     const std::optional<OpenFailure>& failure) {
  JsonWriter json;
  json.BeginObject();
  Line(json, "link", description.line, description.speed);
  json.Key("register");
  json.Integer(description.registerNumber);
  json.Key("rate");
  json.String(description.rate);
  const TLinkCounters& c = report.counters;
  json.Key("counters");
  json.BeginObject();
  // Only the first element spells out its type: the bare braces after it take the type from there,
  // and the list would not compile without it. The order of the rows is the order of the keys in
  // the document.
  for (const auto& [key, value] : {std::pair<std::string_view, std::int32_t>{"Total", c.Total},
                                   {"Ok", c.Ok},
                                   {"PortError", c.PortError},
                                   {"NoReply", c.NoReply},
                                   {"BadReply", c.BadReply},
                                   {"NoBlockEnd", c.NoBlockEnd},
                                   {"NoChecksum", c.NoChecksum}}) {
    json.Key(key);
    json.Integer(value);
  }
  json.EndObject();
  json.Key("id");
  if (report.lastId) {
    // The id is kept as Windows-1251 bytes, while JSON text is Unicode, so it has to pass through
    // IdText first.
    json.String(IdText(*report.lastId));
  } else {
    json.Null();
  }
  json.Key("period_ms");
  json.BeginObject();
  json.Key("mean");
  json.Decimal(report.period.MeanMs());
  json.Key("p99");
  json.Decimal(report.period.PercentileMs(0.99));
  json.EndObject();
  ReplyTimes(json, report.reply);
  Ending(json, report.times, failure);
  json.EndObject();
  return json.Text();
}

std::string ScaleJson(const ScaleDescription& description, const ScaleReport& report,
                      const std::optional<OpenFailure>& failure) {
  JsonWriter json;
  json.BeginObject();
  Line(json, "scale", description.line, description.speed);
  json.Key("weight");
  // Written as a string, since a weight such as "012,500" has a leading zero and a decimal comma
  // that a JSON number cannot carry.
  json.String(description.weight);
  json.Key("timeout");
  json.Integer(description.timeoutSeconds);
  json.Key("answered");
  json.Integer(report.answered);
  json.Key("malformed");
  json.Integer(report.malformed);
  json.Key("silences");
  json.Integer(report.silences);
  ReplyTimes(json, report.reply);
  Ending(json, report.times, failure);
  json.EndObject();
  return json.Text();
}

}  // namespace cli
