// The light-times script the editor loads the first time a producer fills
// light times: the solar and time zone libraries and the gazetteer, kept out
// of the editor's start-up script.
import * as SunCalc from 'suncalc';
import tzlookup from '@photostructure/tz-lookup';
import gazetteerText from 'tessaryn:gazetteer';
import { lightTimesEngine } from '../editor/light-times/engine.js';

globalThis.tessarynLightTimes = lightTimesEngine({ sun: SunCalc, zoneAt: tzlookup, gazetteerText });
