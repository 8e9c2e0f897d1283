#pragma once

#include "PxuCommandReply.h"
#include "PxuSettings.h"
#include "PxuState.h"
#include "PxuStatus.h"

#include <QByteArray>
#include <QString>

// Decoders of PXU reply texts (what FrameCodec::responseValidation leaves)
// and the display texts of the coded conditions. Free functions without
// state: callable from any thread. The decoders read device input and never
// look outside the bytes they are given, whatever those bytes are.

// Text of a device name or firmware identification reply.
struct PxuTextReply
{
    bool valid = false;
    QString text;
};

PxuStatusReply decodeStatusReply(QByteArray reply);
PxuSettingsReply decodeSettingsReply(QByteArray reply);
PxuTextReply decodeTextReply(QByteArray reply);
PxuCommandReply decodeCommandReply(QByteArray reply);

// (open & 3) + (short & 3) * 4 + (leakage & 7) * 16; up to 127.
int composeLoopState(quint8 loopOpen, quint8 loopShort, quint8 loopDcLeakage);
// (open & 3) + (leakage & 7) * 4; up to 31.
int composeEarthState(quint8 earthOpen, quint8 earthLeakage);

// Translated texts (context "PxuTexts"); values without a text read "Unknown".
QString pxuStateText(PxuState state);
QString loopStateText(int loopState);
QString earthStateText(int earthState);
QString amplifierStateText(int amplifierState);

// Untranslated source texts of the same tables, for callers that log or
// compare independently of the loaded language.
const char *pxuStateSourceText(PxuState state);
const char *loopStateSourceText(int loopState);
const char *earthStateSourceText(int earthState);
const char *amplifierStateSourceText(int amplifierState);

// True when the loop reading counts as healthy for the effective state.
bool loopStateOk(int loopState);
// True for the earth values whose text is "Ok": 0, 3, 12, 15.
bool earthStateOk(int earthState);

// The settings this installation expects: amplifier detection and general
// fault output on, open detection on (delay not 0), audio not muted.
bool settingsCompliant(const PxuSettings &settings);
