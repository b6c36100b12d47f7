#!/usr/bin/env bash
# Writes the fuzzer's large seeds: files of tens of kilobytes, which random growth from the small seeds never reaches.
# Run it from anywhere; it rewrites the seeds in the corpus beside it.
set -euo pipefail
corpus="$(dirname "$0")/corpus"

# A daily series in a zone with excluded days, an added date, alarms and attendees, and many detached occurrences:
# moved, made all day, set in another zone, shortened, or given their own notes and attendees.
long_series() {
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vesprane//Seeds//EN\r\n'
    printf 'BEGIN:VEVENT\r\nUID:long-series\r\nDTSTAMP:20260101T000000Z\r\nSEQUENCE:3\r\n'
    printf 'DTSTART;TZID=Europe/Berlin:20260105T073000\r\nDTEND;TZID=Europe/Berlin:20260105T081500\r\n'
    printf 'SUMMARY:Morning swim\r\nLOCATION:Lakeside pool\\, lane 4\r\n'
    printf 'RRULE:FREQ=DAILY;UNTIL=20261231T225959Z\r\nRDATE;TZID=Europe/Berlin:20270102T093000\r\n'
    printf 'ORGANIZER;CN=Ada Brook:mailto:ada.brook@example.com\r\n'
    printf 'ATTENDEE;CN=Ben Okafor;PARTSTAT=ACCEPTED:mailto:ben.okafor@example.com\r\n'
    printf 'BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n'
    local day date
    for ((day = 0; day < 170; ++day)); do
        date=$(date -u -d "2026-01-05 +$((2 * day)) days" +%Y%m%d)
        printf 'BEGIN:VEVENT\r\nUID:long-series\r\nDTSTAMP:20260201T000000Z\r\n'
        printf 'RECURRENCE-ID;TZID=Europe/Berlin:%sT073000\r\n' "$date"
        case $((day % 5)) in
        0) printf 'DTSTART;TZID=Europe/Berlin:%sT180000\r\nDTEND;TZID=Europe/Berlin:%sT190000\r\n' "$date" "$date" ;;
        1) printf 'DTSTART;VALUE=DATE:%s\r\n' "$date" ;;
        2) printf 'DTSTART;TZID=America/Sao_Paulo:%sT060000\r\nDURATION:PT25M\r\n' "$date" ;;
        3) printf 'DTSTART:%sT053000Z\r\nDTEND:%sT053000Z\r\nSTATUS:CANCELLED\r\n' "$date" "$date" ;;
        4) printf 'DTSTART;TZID=Europe/Berlin:%sT073000\r\nDTEND;TZID=Europe/Berlin:%sT090000\r\n' "$date" "$date"
           printf 'ATTENDEE;CN=Cleo Marsh;PARTSTAT=TENTATIVE;ROLE=OPT-PARTICIPANT:mailto:cleo%d@example.com\r\n' "$day" ;;
        esac
        printf 'SUMMARY:Swim %d\r\nDESCRIPTION:Bring the blue towel\\; the pool closes early on day %d.\\nAsk at the\r\n' \
            "$day" "$day"
        printf '  desk for lane %d.\r\nEND:VEVENT\r\n' $((day % 8 + 1))
    done
    printf 'END:VCALENDAR\r\n'
}

# Many zones of the file's own, with shifts by rule and by date, and events in each, in UTC and in floating time.
many_zones() {
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vesprane//Seeds//EN\r\n'
    local zone offset
    for ((zone = 0; zone < 30; ++zone)); do
        offset=$((zone % 14))
        printf 'BEGIN:VTIMEZONE\r\nTZID:Harbour Time %d\r\n' "$zone"
        printf 'BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nTZOFFSETFROM:+%02d30\r\nTZOFFSETTO:+%02d00\r\n' \
            $((offset + 1)) "$offset"
        printf 'RRULE:FREQ=YEARLY;BYMONTH=%d;BYDAY=-1SU\r\nEND:STANDARD\r\n' $((zone % 3 + 9))
        printf 'BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+%02d00\r\nTZOFFSETTO:+%02d30\r\n' \
            "$offset" $((offset + 1))
        if ((zone % 2)); then
            printf 'RDATE:20260329T020000,20270328T020000\r\n'
        else
            printf 'RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU;UNTIL=20300310T020000Z\r\n'
        fi
        printf 'END:DAYLIGHT\r\nEND:VTIMEZONE\r\n'
    done
    for ((zone = 0; zone < 30; ++zone)); do
        printf 'BEGIN:VEVENT\r\nUID:harbour-%d\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Ferry %d\r\n' "$zone" "$zone"
        printf 'DTSTART;TZID=Harbour Time %d:202603%02dT0%d3000\r\n' "$zone" $((zone % 28 + 1)) $((zone % 10))
        printf 'DTEND;TZID=Harbour Time %d:202603%02dT1%d0000\r\n' $(((zone + 1) % 30)) $((zone % 28 + 1)) $((zone % 10))
        ((zone % 3)) || printf 'RRULE:FREQ=WEEKLY;BYDAY=MO,TH;COUNT=%d\r\n' $((zone + 2))
        printf 'END:VEVENT\r\n'
        printf 'BEGIN:VEVENT\r\nUID:floating-%d\r\nDTSTART:202604%02dT120000\r\nDURATION:P1DT2H\r\n' "$zone" \
            $((zone % 30 + 1))
        printf 'SUMMARY:Tide %d\r\nEND:VEVENT\r\n' "$zone"
    done
    printf 'END:VCALENDAR\r\n'
}

long_series >"$corpus/long-series.ics"
many_zones >"$corpus/many-zones.ics"
