// The parsers the editor loads the first time a producer exports or imports
// vCard or CSV files of contacts, kept out of the editor's start-up script.
import ICAL from 'ical.js';
import Papa from 'papaparse';

globalThis.tessarynContactFileParsers = { ICAL, Papa };
