#pragma once

#include "message/protocolcodes.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

namespace tessaly {

// The short command frames of the sign commands and the small senders. Each
// function returns the frame as it is handed to TransmitSignData, without
// its terminating zero; a protocol code whose low byte is 0 puts a zero byte
// into a frame, and the transmission then ends at that byte, as every
// consumer of sign data stops at the first zero.

// n in a fixed number of decimal digits: characters 2 to digits + 1 of the
// decimal form of n + 10^digits, so 0..99 in two digits are n with a leading
// zero, and 150 in two digits is "50" and 950 is "05".
QByteArray FixedDigits(int n, int digits);

// Set Scroll Speed: ActivateSign, SignAddress, the address in three digits,
// ESC "H", the speed digit 0..3, SignRun.
QByteArray ScrollSpeedFrame(int address, int speed, const TProtocolCodes &codes);

// Set Flash Rate: as the scroll speed, with ESC "C" and the digit 1 + rate.
QByteArray FlashRateFrame(int address, int rate, const TProtocolCodes &codes);

// Set Time and Set Date go to every sign with fixed bytes, whatever the
// protocol table holds: 4, 7, "000", ESC "E" hhmmss (24-hour clock) or
// ESC "F" mmddyy (year modulo 100), 18.
QByteArray SetTimeFrame(const QTime &time);
QByteArray SetDateFrame(const QDate &date);

// What Sign Configuration changes in a sign.
struct SignConfigurationValues {
    int currentAddress = 0;        // 0..255, 0 for any attached sign
    bool twoDigitAddress = false;  // the current address in two digits (three from 100 on)
    int newAddress = 0;            // 0..255
    int width = 16;                // 10..50 characters
    int baudIndex = 3;             // 0..6 into BaudRates
};

// 4, 7, the current address ("%3.3d" or "%2.2d"), ESC, "X%3.3d %2.2d %1.1d"
// of new address, width and baud index, 18; fixed bytes throughout.
QByteArray SignConfigurationFrame(const SignConfigurationValues &values);

} // namespace tessaly
