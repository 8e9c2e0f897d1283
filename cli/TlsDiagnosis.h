#pragma once

#include <QString>

struct MqttLinkSettings;

// Why a TLS connection to the broker failed, named by the check that
// failed: a second handshake of its own, made only after a connection
// failed, with the same CA, host name and client certificate, so the
// reason is the verifier's and not the library's one word "TLS error".
// Blocks up to timeoutMs; any thread (MqttLink's network thread).
namespace TlsDiagnosis {

// "the broker's certificate ... (unknown CA)", "... (host-name mismatch)",
// "... expired on ...", "... is not valid before ...", "the broker refused
// the client certificate FILE"; empty when the handshake shows nothing
// wrong or the broker cannot be reached.
QString failedCheck(const MqttLinkSettings &settings, int timeoutMs);

} // namespace TlsDiagnosis
