// Writes the index of the countries, states and regions that have a holiday file in
// data/holidays/world/ (data/holidays/world/LAENDER.TXT): one line per code with its ISO 3166
// three-letter code (countries only), its German and its English name, in code page 437.
// The same run writes the index of the English set (data/holidays/en/world/LAENDER.TXT): the
// same lines with the English name in the place of the German one, so one reader takes both.
// Run by hand after changing the pinned version of date-holidays:
//     cd tools/world_holidays && npm ci && node regions.mjs
//
// The codes and the order come from date-holidays. Names: the source's German one, else the
// German one of Debian's iso-codes (package iso-codes, its gettext catalogs), else the
// English one; a name in a script that code page 437 lacks gives way to the next one.
import fs from 'node:fs'
import path from 'node:path'
import { execFileSync } from 'node:child_process'
import { fileURLToPath } from 'node:url'
import Holidays from 'date-holidays'
import { data } from 'date-holidays/data'

const here = path.dirname(fileURLToPath(import.meta.url))
const top = path.resolve(here, '..', '..')
const sourceVersion = JSON.parse(fs.readFileSync(path.join(here, 'node_modules/date-holidays/package.json'))).version
const isoJson = '/usr/share/iso-codes/json'
const isoCatalogs = '/usr/share/locale/de/LC_MESSAGES'
// The program shows a name in at most this many columns.
const MaxName = 40

// --- names in code page 437
const Cp437High =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
    'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0'
const cp437 = new Map([...Cp437High].map((c, i) => [c, 0x80 + i]))
const Plain = /[A-Za-z0-9 .,;:'!?&/()+-]/
const Spelled = { ł: 'l', Ł: 'L', đ: 'd', Đ: 'D', ø: 'o', Ø: 'O', ı: 'i', œ: 'oe', Œ: 'OE', þ: 'th', Þ: 'Th',
    ð: 'd', Ð: 'D', ə: 'e', Ə: 'E', ħ: 'h', Ħ: 'H', ŀ: 'l', 'ʻ': "'", 'ʼ': "'", '’': "'", '‘': "'", '`': "'",
    '–': '-', '—': '-', '‑': '-', '"': '', '“': '', '”': '', '„': '' }

// The name in the letters code page 437 has, or undefined when it is written in a script
// that code page 437 lacks.
function cp437Name(name) {
    if (typeof name !== 'string') return undefined
    let out = ''
    for (const c of name.normalize('NFC')) {
        if (Plain.test(c) || (cp437.has(c) && /\p{L}/u.test(c))) out += c
        else if (c in Spelled) out += Spelled[c]
        else {
            const bare = c.normalize('NFD').replace(/\p{M}/gu, '')
            if (bare && [...bare].every((b) => Plain.test(b) || cp437.has(b))) out += bare
            else if (/\p{L}/u.test(c)) return undefined
            else out += ' '
        }
    }
    out = out.replace(/\s+/g, ' ').trim()
    return out === '' ? undefined : out
}

const firstName = (...names) => names.map(cp437Name).find((n) => n !== undefined && n.length <= MaxName)

// The letters of a name without accents, for telling whether two names mean one place.
const bareLetters = (name) =>
    (name ?? '').normalize('NFD').replace(/\p{M}/gu, '').toLowerCase().replace(/[^a-z0-9]/g, '')

// --- Debian's iso-codes: the three-letter codes and the German catalogs
function readCatalog(file) {
    const bytes = fs.readFileSync(file)
    const little = bytes.readUInt32LE(0) === 0x950412de
    const word = (at) => (little ? bytes.readUInt32LE(at) : bytes.readUInt32BE(at))
    const count = word(8)
    const originals = word(12)
    const translations = word(16)
    const text = (table, i) => bytes.toString('utf8', word(table + 8 * i + 4), word(table + 8 * i + 4) + word(table + 8 * i))
    const catalog = new Map()
    // Entry 0, the empty text, is the catalog's header.
    for (let i = 1; i < count; i++) catalog.set(text(originals, i), text(translations, i))
    return catalog
}

const countriesIso = new Map(
    JSON.parse(fs.readFileSync(path.join(isoJson, 'iso_3166-1.json')))['3166-1'].map((c) => [c.alpha_2, c]))
const subdivisionsIso = new Map(
    JSON.parse(fs.readFileSync(path.join(isoJson, 'iso_3166-2.json')))['3166-2'].map((s) => [s.code, s]))
const countriesDe = readCatalog(path.join(isoCatalogs, 'iso_3166-1.mo'))
const subdivisionsDe = readCatalog(path.join(isoCatalogs, 'iso_3166-2.mo'))
const countryNamesDe = new Set(countriesDe.values())

function isoCodesVersion() {
    try {
        return execFileSync('dpkg-query', ['-W', '-f=${Version}', 'iso-codes'], { encoding: 'utf8' }).trim()
    } catch {
        return undefined
    }
}

// --- the entries
const sourceNames = (entry) => {
    const names = { ...(entry.names ?? {}) }
    if (entry.name) names.en = names.en ?? entry.name
    return names
}

function countryLine(code, entry) {
    const iso = countriesIso.get(code)
    const names = sourceNames(entry)
    const isoDe = iso && ((iso.common_name && countriesDe.get(iso.common_name)) || countriesDe.get(iso.name))
    const de = firstName(names.de, isoDe, names.en, iso?.common_name, iso?.name, ...Object.values(names))
    const en = firstName(names.en, iso?.common_name, iso?.name, ...Object.values(names))
    return { code, alpha3: iso?.alpha_3 ?? '', de: de ?? code, en: en ?? de ?? code }
}

// A part of a country: the German name of iso-codes only where its entry is the same place.
function partLine(code, entry) {
    const iso = subdivisionsIso.get(code)
    const names = sourceNames(entry)
    const same = iso && Object.values(names).some((n) => {
        const a = bareLetters(n)
        const b = bareLetters(iso.name)
        return a !== '' && b !== '' && (a.includes(b) || b.includes(a))
    })
    // The catalog has one German text per English one: Georgia, the state, would become Georgien.
    const isoDe = same && !countryNamesDe.has(subdivisionsDe.get(iso.name)) ? subdivisionsDe.get(iso.name) : undefined
    const de = firstName(names.de, isoDe, names.en, same ? iso.name : undefined, ...Object.values(names))
    const en = firstName(names.en, same ? iso.name : undefined, ...Object.values(names))
    return { code, alpha3: '', de: de ?? code, en: en ?? de ?? code }
}

// The codes and their order as the source's own lists give them; the names from its data,
// where it shows whether it has a German one.
function indexLines() {
    const hd = new Holidays()
    const lines = []
    for (const country of Object.keys(hd.getCountries('en'))) {
        const entry = data.holidays[country]
        lines.push(countryLine(country, entry))
        const states = entry.states ?? entry.regions ?? {}
        for (const state of Object.keys(hd.getStates(country, 'en') ?? {})) {
            lines.push(partLine(`${country}-${state}`, states[state]))
            const regions = states[state].regions ?? {}
            for (const region of Object.keys(hd.getRegions(country, state, 'en') ?? {}))
                lines.push(partLine(`${country}-${state}-${region}`, regions[region]))
        }
    }
    for (const line of lines)
        if (!/^[A-Z0-9]+(-[A-Z0-9]+){0,2}$/.test(line.code)) throw new Error(`Code ${line.code} taugt nicht als Dateiname`)
    return lines
}

const bytes437 = (text) =>
    Buffer.from([...text].map((c) => (c.charCodeAt(0) < 0x80 ? c.charCodeAt(0) : cp437.get(c) ?? 0x3f)))

// Each index with its head and the name of its third field.
const German = {
    file: 'data/holidays/world/LAENDER.TXT',
    name: (l) => l.de,
    head: (iso) => [
        '# Länder, Landesteile und Regionen der Feiertagsdateien in diesem Verzeichnis:',
        '# Code, ISO-3166-Dreibuchstabencode (nur Länder), deutscher Name, englischer Name.',
        `# Erzeugt von tools/world_holidays/regions.mjs aus date-holidays ${sourceVersion} (CC BY-SA 4.0)`,
        `# und iso-codes ${iso ?? 'unbekannt'} (LGPL 2.1); nicht von Hand ändern.`,
    ],
}
const English = {
    file: 'data/holidays/en/world/LAENDER.TXT',
    name: (l) => l.en,
    head: (iso) => [
        '# Countries, states and regions of the holiday files in this folder:',
        '# code, ISO 3166 three-letter code (countries only), name, English name (the same here).',
        `# Generated by tools/world_holidays/regions.mjs from date-holidays ${sourceVersion} (CC BY-SA 4.0)`,
        `# and iso-codes ${iso ?? 'unknown'} (LGPL 2.1); do not edit by hand.`,
    ],
}

function indexText(set, lines, iso) {
    const quoted = (fields) => fields.map((f) => `"${f}"`).join(',')
    const body = lines.map((l) => quoted([l.code, l.alpha3, set.name(l), l.en]))
    return [...set.head(iso), ...body, '"ENDE"'].join('\r\n') + '\r\n'
}

const lines = indexLines()
const iso = isoCodesVersion()
const parts = lines.filter((l) => l.code.includes('-')).length
for (const set of [German, English]) {
    const target = path.join(top, set.file)
    fs.mkdirSync(path.dirname(target), { recursive: true })
    fs.writeFileSync(target, bytes437(indexText(set, lines, iso)))
    process.stdout.write(`${target}: ${lines.length - parts} Länder, ${parts} Landesteile und Regionen\n`)
}
